/*
 * Turns the settings into rows of choices and the choices made back into settings lines.
 * optionRows walks the settings table and calls the maker listed for each labelled key; the maker
 * gathers the values, leaves out what an engine in use has refused, and marks the current one as
 * both chosen and initial. changedRows later reports the rows whose chosen index has left the
 * initial one. readRefusal words an engine's refusal exactly as the makers look it up, so rows
 * built with it among the sources drop that value.
 */
#include "app/optionrows.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/presetchoices.h"
#include "game/gamesetup.h"
#include "gametypes/board.h"
#include "settings/settingstable.h"

namespace {

// The choice whose value is 'value'; one is added when none has it, so
// that a setting the panel cannot make (a board of 25) is kept as it is.
size_t choose(OptionRow& row, const std::string& value) {
    for (size_t i = 0; i < row.choices.size(); ++i)
        if (row.choices[i].value == value) return row.chosen = row.initial = i;
    // The raw value serves as its own caption, and it goes last so that no earlier index moves.
    // After this call a row has at least one choice, which OptionsPanel::change relies on when it
    // divides by their number.
    row.choices.push_back({value, value});
    return row.chosen = row.initial = row.choices.size() - 1;
}

// Gives "1: GNU Go (gnugo-fast)" for a program with a known name, and "1: gnugo-fast" when the
// program is not in the map or its name there is empty.
std::string engineShown(const Options& options, const OptionSources& sources, int n) {
    const std::string& program = options.getComputer(n);
    auto named = sources.engineNames.find(program);
    const std::string name = named == sources.engineNames.end() || named->second.empty() ? "" : named->second;
    return std::to_string(n) + ": " + (name.empty() ? program : name + " (" + program + ")");
}

// Engines 1 to 3 that the settings name.
void addEngines(OptionRow& row, const Options& options, const OptionSources& sources) {
    for (int n = 1; n <= 3; ++n)
        if (!options.getComputer(n).empty()) row.choices.push_back({engineShown(options, sources, n), std::to_string(n)});
}

// Whether an engine the settings start (the referee, a seat's) refused it.
bool refusedByOne(const Options& options, const OptionSources& sources, const std::string& what) {
    // Refusals are kept by program, not by number, so each number is turned into its program
    // first; two numbers running the same program share what it refused.
    for (int n : {options.getController(), options.getBlackplayer(), options.getWhiteplayer()})
        if (sources.refused.count({options.getComputer(n), what})) return true;
    return false;
}

OptionRow boardSizeRow(const Options& options, const OptionSources& sources) {
    OptionRow row{"", "", {}, 0, 0, false};
    for (int size = MINBOARDSIZE; size <= MAXBOARDSIZE; ++size) {
        const std::string n = std::to_string(size);
        // The set is searched by exact text, so this wording has to stay the same as the one
        // readRefusal builds.
        if (!refusedByOne(options, sources, "boardsize " + n)) row.choices.push_back({n + " x " + n, n});
    }
    // If the current size is itself among the refused, this puts it back at the end as a plain
    // "21", so the row still shows what is set.
    choose(row, std::to_string(options.getBoardsize()));
    return row;
}

OptionRow seatRow(const Options& options, const OptionSources& sources, bool black) {
    OptionRow row{"", "", {{"Human", "0"}}, 0, 0, false};
    addEngines(row, options, sources);
    // The current seat must be marked before the presets join: addPresetChoices reads the marked
    // value, reorders the list and then moves the mark to where that value went.
    choose(row, std::to_string(black ? options.getBlackplayer() : options.getWhiteplayer()));
    addPresetChoices(row, options, sources.presets);
    return row;
}

OptionRow blackRow(const Options& options, const OptionSources& sources) { return seatRow(options, sources, true); }
OptionRow whiteRow(const Options& options, const OptionSources& sources) { return seatRow(options, sources, false); }

OptionRow refereeRow(const Options& options, const OptionSources& sources) {
    OptionRow row{"", "", {}, 0, 0, false};
    addEngines(row, options, sources);
    // An engine that cannot referee is offered no more.
    const auto cannot = [&](const OptionChoice& choice) {
        // Only addEngines has filled the row so far, so each value is an engine number and stoi
        // cannot throw.
        return sources.refused.count({options.getComputer(std::stoi(choice.value)), "referee"}) > 0;
    };
    // Erasing comes before choose because chosen and initial are positions, which a later erase
    // would shift.
    row.choices.erase(std::remove_if(row.choices.begin(), row.choices.end(), cannot), row.choices.end());
    choose(row, std::to_string(options.getController()));
    return row;
}

OptionRow analystRow(const Options& options, const OptionSources& sources) {
    OptionRow row{"", "", {{"None", "0"}}, 0, 0, false};
    addEngines(row, options, sources);
    choose(row, std::to_string(options.getAnalyst()));
    // Only presets that analyse are passed on. A numbered engine running one of the others stays
    // in the row, under its "1: ..." caption, as no preset is there to rename it.
    std::vector<EnginePreset> analysts;
    for (const EnginePreset& preset : sources.presets)
        if (preset.analyses) analysts.push_back(preset);
    addPresetChoices(row, options, analysts);
    return row;
}

OptionRow themeRow(const Options& options, const OptionSources& sources) {
    // Switching the theme live would mean a new window of another size:
    // the choice holds from the next start (the table says so).
    OptionRow row{"", "", {}, 0, 0, false};
    for (const std::string& theme : sources.themes) row.choices.push_back({theme, theme});
    choose(row, options.getGraphicsFile());
    return row;
}

OptionRow handicapRow(const Options& options, const OptionSources& sources) {
    OptionRow row{"", "", {{"None", "0"}}, 0, 0, false};
    // A handicap is refused for one board size only: "handicap 2 on 5" takes 2 stones off the row
    // while the settings say 5, and they are offered again on 9.
    const std::string onSize = " on " + std::to_string(options.getBoardsize());
    for (int stones = GameSetup::MIN_HANDICAP; stones <= GameSetup::MAX_HANDICAP; ++stones)
        if (!refusedByOne(options, sources, "handicap " + std::to_string(stones) + onSize))
            row.choices.push_back({std::to_string(stones) + " stones", std::to_string(stones)});
    // A count below the smallest handicap marks None; passed on as it is, it would be added as a
    // choice of its own.
    choose(row, std::to_string(options.getHandicap() < GameSetup::MIN_HANDICAP ? 0 : options.getHandicap()));
    return row;
}

OptionRow rulesRow(const Options& options, const OptionSources&) {
    OptionRow row{"", "", {{"Japanese", "japanese"}, {"Chinese", "chinese"}}, 0, 0, false};
    // Rule set 1 shows as Chinese, any other number as Japanese.
    choose(row, options.getRulset() == 1 ? "chinese" : "japanese");
    return row;
}

OptionRow komiRow(const Options& options, const OptionSources&) {
    // No komi line: the rules' and the handicap's own, which the panel
    // shows as that and never writes unless another is chosen.
    OptionRow row{"", "", {}, 0, 0, false};
    if (options.getKomi().empty()) row.choices.push_back({"as the rules say", ""});
    for (const char* komi : {"0.5", "5.5", "6.5", "7.5"}) row.choices.push_back({komi, komi});
    // An unset komi is the empty text and finds the first choice. A set one such as "3.5" matches
    // none of the four and is added as a fifth.
    choose(row, options.getKomi());
    return row;
}

OptionRow clockRow(const Options& options, const OptionSources&) {
    OptionRow row{"", "",
                  {{"None", "off"},
                   {"10 min", "600"},
                   {"10 min + 5 x 30 s", "600 byoyomi 30 5"},
                   {"30 min + 5 x 30 s", "1800 byoyomi 30 5"},
                   {"10 min + 25 in 5 min", "600 canadian 300 25"}},
                  0, 0, false};
    // The clock is compared as whole text, so one of "900", or the same clock spelled another way,
    // becomes an added choice that shows its raw text.
    choose(row, options.getTime().empty() ? "off" : options.getTime());
    return row;
}

OptionRow reviewVisitsRow(const Options& options, const OptionSources&) {
    // The visits of each position G analyses: a few are quick and rough.
    OptionRow row{"", "", {}, 0, 0, false};
    for (const char* visits : {"25", "50", "100", "200", "400", "1000"}) row.choices.push_back({visits, visits});
    choose(row, std::to_string(options.getReviewVisits()));
    return row;
}

OptionRow soundRow(const Options& options, const OptionSources&) {
    OptionRow row{"Sound", "sound", {{"Off", "off"}, {"On", "on"}}, 0, 0, false};
    choose(row, options.getSound());
    return row;
}

using RowMaker = OptionRow (*)(const Options&, const OptionSources&);

// The choices of each setting that has a row in the panel (its label in
// the settings table).
const std::map<std::string, RowMaker> rowMakers = {
    {"boardsize", boardSizeRow}, {"black", blackRow}, {"white", whiteRow}, {"controller", refereeRow},
    {"handicap", handicapRow},   {"komi", komiRow},   {"ruleset", rulesRow}, {"time", clockRow},
    {"reviewvisits", reviewVisitsRow}, {"sound", soundRow}, {"graphics", themeRow}, {"analyst", analystRow},
};

}  // namespace

std::vector<OptionRow> optionRows(const Options& options, const OptionSources& sources) {
    std::vector<OptionRow> rows;
    for (const SettingRow& setting : settingRows()) {
        if (!setting.label[0]) continue;
        // at() throws std::out_of_range for a labelled setting without a maker, so a label in the
        // table and its entry in rowMakers have to be added together.
        OptionRow row = rowMakers.at(setting.key)(options, sources);
        row.label = setting.label;
        row.key = setting.key;
        row.atNextStart = setting.takes == SettingTakes::AtNextStart;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<SettingsChange> changedRows(const std::vector<OptionRow>& rows, const Options& options) {
    std::vector<SettingsChange> changes;
    // A set, so that black 2 and white 2 bring a single computer2 line. The value "0" (Human or
    // None) runs no program and adds nothing.
    std::set<std::string> engines;
    for (const OptionRow& row : rows) {
        if (row.chosen == row.initial) continue;
        const OptionChoice& choice = row.choices[row.chosen];
        // A preset has an empty value until it is given an engine number, so writing it here would
        // name no engine for the seat.
        if (!choice.program.empty() || !choice.unavailable.empty()) continue;
        const std::string& value = choice.value;
        changes.push_back({row.key, value});
        const SettingRow* setting = findSetting(row.key);
        if (setting && namesEngine(setting->kind) && value != "0") engines.insert("computer" + value);
    }
    // An engine named on the command line is in no file until a seat names it.
    for (const std::string& key : engines) changes.push_back({key, options.getComputer(key.back() - '0')});
    // presetChanges gives a new program only to a number that neither the referee nor another seat
    // holds, so these lines do not replace a program just listed for one of them.
    for (const SettingsChange& seat : presetChanges(rows, options)) changes.push_back(seat);
    return changes;
}

// A line with the engine "gnugo" and ending in to "12 boardsize 21" gives the pair gnugo and
// "boardsize 21". The program is stored before the rest is read, so 'refusal' means something only
// when the result is true.
bool readRefusal(const std::string& line, const Options& tried, Refusal& refusal) {
    const std::string engine = "the engine \"";
    if (line.compare(0, engine.size(), engine) != 0) return false;
    const size_t end = line.find('"', engine.size());
    if (end == std::string::npos) return false;
    refusal.first = line.substr(engine.size(), end - engine.size());
    // 16 is the length of the text compared, from the quote that closes the program's name.
    if (line.compare(end, 16, "\" cannot referee") == 0) {
        refusal.second = "referee";
        return true;
    }
    // The command refused, as quoted: "... to \"12 boardsize 21\"".
    const size_t to = line.find("\" to \"", end);
    if (to == std::string::npos) return false;
    // The 6 steps over the quote, " to " and the opening quote. The leading 12 is read only to get
    // past it, and reading 21 as a number stops at the closing quote.
    std::istringstream command(line.substr(to + 6));
    int number = 0, n = 0;
    std::string name;
    if (!(command >> number >> name >> n)) return false;
    // The handicap command does not carry the board size, so that comes from the settings tried:
    // fixed_handicap 2 with a board of 5 becomes "handicap 2 on 5", as handicapRow asks for it.
    if (name == "boardsize") refusal.second = "boardsize " + std::to_string(n);
    else if (name == "fixed_handicap")
        refusal.second = "handicap " + std::to_string(n) + " on " + std::to_string(tried.getBoardsize());
    else return false;
    return true;
}

// Only chosen moves; initial stays where optionRows put it, so changedRows still counts these
// choices as changes. A row that does not offer the wanted value keeps the choice it had.
void chooseAs(std::vector<OptionRow>& rows, const Options& wanted) {
    for (OptionRow& row : rows)
        for (size_t i = 0; i < row.choices.size(); ++i)
            if (row.choices[i].value == wanted.value(row.key)) row.chosen = i;
}

std::vector<std::string> themesIn(const std::string& directory) {
    std::vector<std::string> themes;
    std::error_code error;
    // With an error code passed in, a directory that cannot be opened gives an empty list instead
    // of an exception. The extension is compared as written, so "A.VGF" is not listed.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error))
        if (entry.path().extension() == ".vgf") themes.push_back(entry.path().filename().string());
    // A directory is read in no particular order, so the list is sorted to stay the same from one
    // start to the next.
    std::sort(themes.begin(), themes.end());
    return themes;
}

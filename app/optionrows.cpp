#include "app/optionrows.h"

#include <algorithm>
#include <filesystem>

#include "app/presetchoices.h"
#include "game/gamesetup.h"
#include "gametypes/board.h"

namespace {

// The choice whose value is 'value'; one is added when none has it, so
// that a setting the panel cannot make (a board of 25) is kept as it is.
size_t choose(OptionRow& row, const std::string& value) {
    for (size_t i = 0; i < row.choices.size(); ++i)
        if (row.choices[i].value == value) return row.chosen = row.initial = i;
    row.choices.push_back({value, value});
    return row.chosen = row.initial = row.choices.size() - 1;
}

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

OptionRow boardSizeRow(const Options& options, const OptionSources&) {
    OptionRow row{"Board size", "boardsize", {}, 0, 0, false};
    for (int size = MINBOARDSIZE; size <= MAXBOARDSIZE; ++size) {
        const std::string n = std::to_string(size);
        row.choices.push_back({n + " x " + n, n});
    }
    choose(row, std::to_string(options.getBoardsize()));
    return row;
}

OptionRow seatRow(const Options& options, const OptionSources& sources, bool black) {
    OptionRow row{black ? "Black" : "White", black ? "black" : "white", {{"Human", "0"}}, 0, 0, false};
    addEngines(row, options, sources);
    choose(row, std::to_string(black ? options.getBlackplayer() : options.getWhiteplayer()));
    addPresetChoices(row, options, sources.presets);
    return row;
}

OptionRow blackRow(const Options& options, const OptionSources& sources) { return seatRow(options, sources, true); }
OptionRow whiteRow(const Options& options, const OptionSources& sources) { return seatRow(options, sources, false); }

OptionRow refereeRow(const Options& options, const OptionSources& sources) {
    OptionRow row{"Referee", "controller", {}, 0, 0, false};
    addEngines(row, options, sources);
    choose(row, std::to_string(options.getController()));
    return row;
}

OptionRow analystRow(const Options& options, const OptionSources& sources) {
    OptionRow row{"Analyst", "analyst", {{"None", "0"}}, 0, 0, false};
    addEngines(row, options, sources);
    choose(row, std::to_string(options.getAnalyst()));
    std::vector<EnginePreset> analysts;
    for (const EnginePreset& preset : sources.presets)
        if (preset.analyses) analysts.push_back(preset);
    addPresetChoices(row, options, analysts);
    return row;
}

OptionRow themeRow(const Options& options, const OptionSources& sources) {
    // Switching the theme live would mean a new window of another size:
    // the choice holds from the next start.
    OptionRow row{"Theme", "graphics", {}, 0, 0, true};
    for (const std::string& theme : sources.themes) row.choices.push_back({theme, theme});
    choose(row, options.getGraphicsFile());
    return row;
}

OptionRow handicapRow(const Options& options, const OptionSources&) {
    OptionRow row{"Handicap", "handicap", {{"None", "0"}}, 0, 0, false};
    for (int stones = GameSetup::MIN_HANDICAP; stones <= GameSetup::MAX_HANDICAP; ++stones)
        row.choices.push_back({std::to_string(stones) + " stones", std::to_string(stones)});
    choose(row, std::to_string(options.getHandicap() < GameSetup::MIN_HANDICAP ? 0 : options.getHandicap()));
    return row;
}

OptionRow rulesRow(const Options& options, const OptionSources&) {
    OptionRow row{"Rules", "ruleset", {{"Japanese", "japanese"}, {"Chinese", "chinese"}}, 0, 0, false};
    choose(row, options.getRulset() == 1 ? "chinese" : "japanese");
    return row;
}

OptionRow komiRow(const Options& options, const OptionSources&) {
    // No komi line: the rules' and the handicap's own, which the panel
    // shows as that and never writes unless another is chosen.
    OptionRow row{"Komi", "komi", {}, 0, 0, false};
    if (options.getKomi().empty()) row.choices.push_back({"as the rules say", ""});
    for (const char* komi : {"0.5", "5.5", "6.5", "7.5"}) row.choices.push_back({komi, komi});
    choose(row, options.getKomi());
    return row;
}

OptionRow clockRow(const Options& options, const OptionSources&) {
    OptionRow row{"Clock", "time",
                  {{"None", "off"},
                   {"10 min", "600"},
                   {"10 min + 5 x 30 s", "600 byoyomi 30 5"},
                   {"30 min + 5 x 30 s", "1800 byoyomi 30 5"},
                   {"10 min + 25 in 5 min", "600 canadian 300 25"}},
                  0, 0, false};
    choose(row, options.getTime().empty() ? "off" : options.getTime());
    return row;
}

using RowMaker = OptionRow (*)(const Options&, const OptionSources&);

// The panel's rows, top to bottom.
const RowMaker rowMakers[] = {boardSizeRow, blackRow,  whiteRow, refereeRow, analystRow,
                              handicapRow,  komiRow,   rulesRow, clockRow,   themeRow};

}  // namespace

std::vector<OptionRow> optionRows(const Options& options, const OptionSources& sources) {
    std::vector<OptionRow> rows;
    for (RowMaker make : rowMakers) rows.push_back(make(options, sources));
    return rows;
}

std::vector<SettingsChange> changedRows(const std::vector<OptionRow>& rows) {
    std::vector<SettingsChange> changes;
    for (const OptionRow& row : rows) {
        const OptionChoice& choice = row.choices[row.chosen];
        if (row.chosen != row.initial && choice.program.empty() && choice.unavailable.empty())
            changes.push_back({row.key, choice.value});
    }
    return changes;
}

std::vector<std::string> themesIn(const std::string& directory) {
    std::vector<std::string> themes;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error))
        if (entry.path().extension() == ".vgf") themes.push_back(entry.path().filename().string());
    std::sort(themes.begin(), themes.end());
    return themes;
}

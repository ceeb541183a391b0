/*
 * Turns argv into a CommandLine and later applies it to the settings. parseCommandLine runs
 * getopt_long over one table made of the program's own options and the flags in settingRows(); a
 * setting's code leads back to its row, by which Parser checks the value before it becomes a
 * settings line. The first mistake ends the parse and leaves one message in the result, for
 * answer() to print. Otherwise loadSettings hands the collected lines to Options after the
 * settings file. getopt_long keeps its state in globals, so two parses must not run at once.
 */
#include "app/commandline.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <vector>

#include "core/check.h"
#include "gametypes/board.h"
#include "game/gamesetup.h"
#include "game/gameclock.h"
#include "game/settingsmistakes.h"
#include "settings/options.h"
#include "settings/settingstable.h"

// Written by hand, while the settings' flags come from settingRows(): a flag added there does not
// appear here by itself.
const char* const usageText =
    "Usage: vorel [OPTION]... [GAME.sgf]\n"
    "Play Go against GTP engines such as GNU Go, or watch them play.\n"
    "\n"
    "  -s, --settings FILE    read FILE instead of the default settings files\n"
    "      --size N           the board size, 5 to 21\n"
    "      --black WHO        who plays black: human, or 1 to 3 for that engine\n"
    "      --white WHO        who plays white: human, or 1 to 3\n"
    "      --controller N     the engine, 1 to 3, that referees\n"
    "      --analyst N        the engine, 1 to 3, that analyses on the A key\n"
    "      --review-visits N  the visits of each position the G key analyses (100)\n"
    "      --engine1 CMD      the program of engine 1 (--engine2, --engine3 alike)\n"
    "      --theme FILE       the theme file\n"
    "      --records DIR|off  the folder for game records, or off\n"
    "      --show-stops       show why the program stops in its window too, until\n"
    "                         a key or a click (for starting it from a desktop menu)\n"
    "      --komi K           the komi, in half points: 6.5, 7.5, 0.5, -3\n"
    "      --handicap N       black's handicap stones, 2 to 9 (0 or 1: none)\n"
    "      --ruleset RULES    japanese or chinese\n"
    "      --time CLOCK       a game clock: SECONDS, SECONDS byoyomi PERIOD PERIODS\n"
    "                         or SECONDS canadian PERIOD STONES\n"
    "  -h, --help             show this help and exit\n"
    "      --version          show the version and exit\n"
    "\n"
    "Without --settings, the settings come from the first file that exists of\n"
    "$XDG_CONFIG_HOME/vorel/settings (~/.config/vorel/settings) and .Vorel beside\n"
    "the program; the options override them. A theme or engine named without a\n"
    "slash is taken from the program's directory, one with a slash as it is,\n"
    "relative to the working directory.\n"
    "\n"
    "Keys in the window: Left and Right step one move back and forward, Page Up\n"
    "and Page Down ten, Home and End to the start and the last move (the mouse\n"
    "wheel over the board too), V to the next variation; a click or Pass there\n"
    "plays on from it. Backspace takes back, C shows the whole comment, L the\n"
    "saved games, A the analysis, O its ownership map; Alt+Return full screen.\n"
    "M numbers the moves (off, the last ten, all: the setting movenumbers\n"
    "off|last|all), S turns the sounds on or off (sound on|off), R resigns\n"
    "(Return or Y confirms, Escape plays on).\n";

namespace {

// These share one range with the characters getopt_long returns, so -s and --settings arrive as
// the same code. With VERSION at 256, FIRST_SETTING is 258, and the setting in row 3 of the table
// has code 261.
enum Code : int {
    HELP = 'h',
    SETTINGS = 's',
    VERSION = 256,  // the long-only options, beyond every character
    SHOW_STOPS,
    FIRST_SETTING,  // the settings' flags, one code each in the table's order
};

// The options of the program, then every setting's flag.
const std::vector<option>& longOptions() {
    // Built once and kept, since getopt_long and longName() both read it and its address must stay
    // valid through a parse.
    static const std::vector<option> all = [] {
        std::vector<option> options = {
            {"help", no_argument, nullptr, HELP},
            {"version", no_argument, nullptr, VERSION},
            {"settings", required_argument, nullptr, SETTINGS},
            {"show-stops", no_argument, nullptr, SHOW_STOPS},
        };
        const std::vector<SettingRow>& rows = settingRows();
        // A row without a flag gets no option but still uses up its number, so that settingOf()
        // can index the table directly.
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].flag[0]) options.push_back({rows[i].flag, required_argument, nullptr, FIRST_SETTING + int(i)});
        // getopt_long has no length to go by: it reads the table up to this entry of zeros.
        options.push_back({nullptr, 0, nullptr, 0});
        return options;
    }();
    return all;
}

// The setting of a code; null for the program's own options.
const SettingRow* settingOf(int code) {
    // The lower bound is tested first: a smaller code would wrap to a huge index in the cast to
    // size_t.
    const std::vector<SettingRow>& rows = settingRows();
    return code >= FIRST_SETTING && size_t(code - FIRST_SETTING) < rows.size() ? &rows[size_t(code - FIRST_SETTING)]
                                                                               : nullptr;
}

// Goes by the code alone, so a value given with -s is reported under --settings.
std::string longName(int code) {
    for (const option& o : longOptions())
        if (o.name && o.val == code) return std::string("--") + o.name;
    return "";
}

const auto quoted = quotedText;

// An int written plainly: digits with an optional sign, nothing around them.
bool readInt(const std::string& text, long& n) {
    // strtol skips leading blanks by itself; the test of the first character is what refuses " 9".
    if (text.empty() || !(text[0] == '-' || text[0] == '+' || (text[0] >= '0' && text[0] <= '9'))) return false;
    char* end = nullptr;
    errno = 0;
    // A lone "-" converts nothing and leaves end on the sign, and "9x" leaves it on the x, so both
    // fail the test for the end of the text. errno catches what overflows a long, the limits what
    // overflows only an int.
    n = std::strtol(text.c_str(), &end, 10);
    return *end == '\0' && errno == 0 && n >= INT_MIN && n <= INT_MAX;
}

// Holds the result while it is built. Its checks note a mistake before they return false, so a
// caller has only to stop; going on could overwrite the first message with a later one.
class Parser {
public:
    explicit Parser(const std::string& workingDirectory) : cwd(workingDirectory) {}

    CommandLine result;

    void mistake(const std::string& line) {
        result.action = CommandLine::Action::Mistake;
        result.mistake = line;
    }

    // False (and the mistake noted) when a relative path cannot be resolved.
    bool makeAbsolute(std::string& path) {
        // The path must not be empty. It is joined as text, with dots left in place: from /home/u,
        // "../a.sgf" becomes "/home/u/../a.sgf".
        if (path[0] == '/') return true;
        if (cwd.empty()) {
            mistake("cannot tell where " + quoted(path) + " is: the working directory is unknown");
            return false;
        }
        // From "/" a name must not become "//name", which GTP engines and
        // people would read as a different name.
        path = (cwd.back() == '/' ? cwd : cwd + "/") + path;
        return true;
    }

    // False (and the mistake noted) for an empty value: "--size=".
    bool given(const std::string& value, int code) {
        if (value.empty()) mistake(longName(code) + " needs a value");
        return !value.empty();
    }

    // The settings value of an override, or false with the mistake noted.
    bool settingsValue(const SettingRow& row, int code, std::string& value) {
        if (!given(value, code)) return false;
        const std::string name = longName(code);
        long n = 0;
        // Breaking out of this switch means that the text is not a plain number and leads to the
        // message at the end; the other ways out return on their own.
        switch (row.kind) {
        case SettingKind::Size:
        case SettingKind::Visits:
        case SettingKind::Referee:
        case SettingKind::Analyst: {
            // The analyst and the referee on the command line name an engine.
            const bool engine = row.kind == SettingKind::Referee || row.kind == SettingKind::Analyst;
            // The least is 1 here whatever the row allows, so "--analyst 0" is refused.
            const int least = engine ? 1 : row.least;
            if (!readInt(value, n)) break;
            if (n < least || n > row.most) {
                mistake(name + " wants a number from " + std::to_string(least) + " to " + std::to_string(row.most) +
                        ", not " + quoted(value));
                return false;
            }
            // Written back from the number, so that "+9" and "09" both reach the settings as "9".
            value = std::to_string(n);
            return true;
        }
        case SettingKind::Seat:
            // The settings write a human as 0. The comparison is by text, so "01" is refused.
            if (value == "human") value = "0";
            if (value == "0" || value == "1" || value == "2" || value == "3") return true;
            mistake(name + " wants human, 1, 2 or 3, not " + quoted(value));
            return false;
        case SettingKind::Program:
        case SettingKind::Theme:
            // A bare name stays as it is, to be looked up in the program's directory; only a name
            // with a slash is tied to the user's working directory.
            return value.find('/') == std::string::npos || makeAbsolute(value);
        case SettingKind::Folder:
            // Unlike a program, a bare folder name is resolved too: "games" from /home/u becomes
            // "/home/u/games". A folder that is itself called off can be given as "./off".
            return value == "off" || makeAbsolute(value);
        case SettingKind::Komi: {
            double komi = 0;
            // The number is read only to test it; the text goes on as typed.
            if (readKomi(value, komi)) return true;
            const std::string most = komiText(MAX_KOMI);
            mistake(name + " wants a number of half points from -" + most + " to " + most + ", such as 6.5, not " +
                    quoted(value));
            return false;
        }
        case SettingKind::Handicap:
            // Text that is no number and a number out of range get the same message here, the
            // row's own wording.
            if (readInt(value, n) && n >= row.least && n <= row.most) {
                value = std::to_string(n);
                return true;
            }
            mistake(name + " wants " + row.wants + ", not " + quoted(value));
            return false;
        case SettingKind::Rules:
            if (value == "japanese" || value == "chinese") return true;
            mistake(name + " wants " + row.wants + ", not " + quoted(value));
            return false;
        case SettingKind::Points: break;  // no flag
        case SettingKind::Clock: {
            TimeSettings settings;
            // An empty answer from parse accepts the value. The parsed settings are dropped, since
            // the text itself goes into the override.
            if (value == "off" || TimeSettings::parse(value, settings).empty()) return true;
            mistake(name + " wants SECONDS, SECONDS byoyomi PERIOD PERIODS or SECONDS canadian PERIOD STONES, not " +
                    quoted(value));
            return false;
        }
        case SettingKind::Word:
            if (isWordOf(row, value)) return true;
            mistake(name + " wants " + row.wants + ", not " + quoted(value));
            return false;
        }
        mistake(name + " wants a number, not " + quoted(value));
        return false;
    }

    // An option getopt_long refused: '?' (unknown, ambiguous, a value where
    // none belongs) or ':' (no value). 'element' is the argument it has just
    // passed; optopt names the option, 0 for a long option it does not know.
    void refused(int c, const std::string& element) {
        // Cuts the value off, so that "--foo=3" is reported as "--foo".
        const std::string spelled = element.substr(0, element.find('='));
        // The order of these tests matters. A missing value is named as it was typed, "-s" or
        // "--size". HELP, VERSION and SHOW_STOPS come here only from a long option given a value,
        // such as "--help=x". Any other code left in optopt is an unknown letter, and 0 leaves a
        // long name that is ambiguous or unknown; only then is the element sure to begin with the
        // two dashes that substr(2) skips.
        if (c == ':')
            mistake((element.compare(0, 2, "--") == 0 ? spelled : std::string("-") + char(optopt)) + " needs a value");
        else if (optopt == HELP || optopt == VERSION || optopt == SHOW_STOPS) mistake(longName(optopt) + " takes no value");
        else if (optopt != 0) mistake("unknown option " + quoted(std::string("-") + char(optopt)));
        else if (matches(spelled.substr(2)) > 1) mistake("ambiguous option " + quoted(spelled));
        else mistake("unknown option " + quoted(spelled));
    }

private:
    // How many long options begin with this abbreviation.
    static int matches(const std::string& abbreviation) {
        // getopt_long accepts unique abbreviations, so more than one match tells an ambiguous name
        // from an unknown one: "--s" fits settings, show-stops and size.
        int n = 0;
        for (const option& o : longOptions())
            if (o.name && std::string(o.name).compare(0, abbreviation.size(), abbreviation) == 0) ++n;
        return n;
    }

    std::string cwd;
};

}  // namespace

CommandLine parseCommandLine(int argc, char* argv[], const std::string& workingDirectory) {
    Parser parser(workingDirectory);
    CommandLine& result = parser.result;
    // With an argc of 0 the min keeps the range empty instead of starting it past its end.
    result.arguments.assign(argv + std::min(argc, 1), argv + argc);  // before getopt reorders them
    optind = 0;  // glibc starts afresh, so that the tests can parse again
    opterr = 0;  // the messages are ours
    // The leading colon in the short options makes a missing value come back as ':' instead of
    // '?', which refused() relies on.
    for (int c; (c = getopt_long(argc, argv, ":hs:", longOptions().data(), nullptr)) != -1;) {
        // Help and version end the parse where they stand: "--help --bogus" shows the help, while
        // "--bogus --help" is a mistake.
        if (c == HELP || c == VERSION) {
            result.action = c == HELP ? CommandLine::Action::Help : CommandLine::Action::Version;
            return result;
        }
        if (c == '?' || c == ':') {
            parser.refused(c, argv[optind - 1]);
            return result;
        }
        if (c == SHOW_STOPS) {
            result.showStops = true;
            continue;
        }
        // optarg is set here: every option that gets this far requires a value.
        std::string value = optarg;
        if (c == SETTINGS) {
            // The empty value must be refused first, as makeAbsolute expects a path with something
            // in it. A second --settings replaces the first.
            if (!parser.given(value, c) || !parser.makeAbsolute(value)) return result;
            result.settingsFile = value;
            continue;
        }
        if (const SettingRow* row = settingOf(c)) {
            if (!parser.settingsValue(*row, c, value)) return result;
            // A flag given twice adds two lines, kept in the order given.
            result.overrides.push_back(std::string(row->key) + " " + value);
        }
    }
    // getopt_long has moved the arguments that are no options to the end, so the record may stand
    // before or after the options, and optind is the index of the first of them.
    if (argc - optind > 1) {
        parser.mistake("more than one game record: " + quoted(argv[optind]) + " and " + quoted(argv[optind + 1]));
    } else if (argc - optind == 1) {
        result.record = argv[optind];
        if (result.record.empty()) parser.mistake("the game record's name is empty");
        else parser.makeAbsolute(result.record);
    }
    return result;
}

std::string CommandLine::loadSettings(Options& options, std::vector<std::string>* told) const {
    if (settingsFile.empty()) options.load();
    else options.loadFile(settingsFile);
    // The overrides must come after the file, or the file's lines would be read over them.
    for (const std::string& line : overrides) options.loadLine(line, Options::commandLine);
    std::vector<std::string> lines = options.getNotes();
    const bool playable = repairSettings(options, lines);
    // When the game cannot start, the last line is the reason and is returned instead of told: of
    // three lines, two are told here. This relies on repairSettings leaving at least one line when
    // it answers false. Adding the 1 to i, not taking it from the size, avoids an unsigned wrap on
    // an empty list.
    for (size_t i = 0; i + (playable ? 0 : 1) < lines.size(); ++i) {
        explain(lines[i]);
        if (told) told->push_back(lines[i]);
    }
    if (playable) return "";
    // Where the file read is the user's own, the shipped settings are a way
    // to start while it is being mended.
    std::error_code error;
    // The error code keeps the filesystem calls below from throwing on a file they cannot look at;
    // such a file counts as not there.
    const std::string user = Options::userSettingsFile();
    if (!settingsFile.empty()) return lines.back() + "; or start without --settings " + settingsFile;
    // The path offered below is made from the directory current at this moment, so it names the
    // file beside the program only once the program has moved into its own directory.
    if (user.empty() || !std::filesystem::exists(user, error)) return lines.back();
    return lines.back() + "; or start without your settings file: vorel --settings " +
           std::filesystem::absolute(".Vorel", error).string();
}

int CommandLine::answer(std::ostream& out, std::ostream& err) const {
    VOREL_CHECK(action != Action::Play);
    // A mistake goes to the error stream with status 2, while help and version go to the normal
    // output, where they can be piped.
    if (action == Action::Mistake) {
        err << "vorel: " << mistake << "\n" << usageText;
        return 2;
    }
    if (action == Action::Help) out << usageText;
    else out << "vorel " VOREL_VERSION "\n";
    return 0;
}

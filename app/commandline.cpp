#include "app/commandline.h"

#include <getopt.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ostream>

#include "core/check.h"
#include "gametypes/board.h"
#include "game/gamesetup.h"
#include "game/gameclock.h"
#include "settings/options.h"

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
    "Keys: M numbers the moves (off, the last ten, all: the setting movenumbers\n"
    "off|last|all), S turns the sounds on or off (sound on|off), R resigns\n"
    "(Return or Y confirms, Escape plays on), Backspace takes back, A and O show\n"
    "the analysis and the ownership map, Alt+Return toggles full screen.\n";

namespace {

enum Code : int {
    HELP = 'h',
    SETTINGS = 's',
    VERSION = 256,  // the long-only options, beyond every character
    SIZE,
    BLACK,
    WHITE,
    CONTROLLER,
    ANALYST,
    ENGINE1,
    ENGINE2,
    ENGINE3,
    THEME,
    RECORDS,
    SHOW_STOPS,
    KOMI,
    HANDICAP,
    RULESET,
    TIME,
};

const option longOptions[] = {
    {"help", no_argument, nullptr, HELP},
    {"version", no_argument, nullptr, VERSION},
    {"settings", required_argument, nullptr, SETTINGS},
    {"size", required_argument, nullptr, SIZE},
    {"black", required_argument, nullptr, BLACK},
    {"white", required_argument, nullptr, WHITE},
    {"controller", required_argument, nullptr, CONTROLLER},
    {"analyst", required_argument, nullptr, ANALYST},
    {"engine1", required_argument, nullptr, ENGINE1},
    {"engine2", required_argument, nullptr, ENGINE2},
    {"engine3", required_argument, nullptr, ENGINE3},
    {"theme", required_argument, nullptr, THEME},
    {"records", required_argument, nullptr, RECORDS},
    {"show-stops", no_argument, nullptr, SHOW_STOPS},
    {"komi", required_argument, nullptr, KOMI},
    {"handicap", required_argument, nullptr, HANDICAP},
    {"ruleset", required_argument, nullptr, RULESET},
    {"time", required_argument, nullptr, TIME},
    {nullptr, 0, nullptr, 0},
};

// What an option's value must be, and how it becomes the settings value.
enum class Kind {
    Number,   // an int, as a settings line reads it
    Player,   // "human", 1, 2 or 3
    Program,  // a file: without a slash taken from the program's directory
    Folder,   // "off", or a directory
    Komi,     // a number of half points within the komi's range
    Handicap, // 0 to 9 stones
    Rules,    // "japanese" or "chinese"
    Clock,    // a game clock, "600 byoyomi 30 5"
};

struct Override {
    int code;
    const char* key;
    Kind kind;
    int least = 0, most = 0;  // a number's range: the settings file would keep
                              // only its low 8 bits, so a wrong one is refused here
};

const Override overrides[] = {
    {SIZE, "boardsize", Kind::Number, MINBOARDSIZE, MAXBOARDSIZE},
    {BLACK, "black", Kind::Player},
    {WHITE, "white", Kind::Player},
    {CONTROLLER, "controller", Kind::Number, 1, 3},
    {ENGINE1, "computer1", Kind::Program},
    {ENGINE2, "computer2", Kind::Program},
    {ENGINE3, "computer3", Kind::Program},
    {THEME, "graphics", Kind::Program},
    {RECORDS, "records", Kind::Folder},
    {KOMI, "komi", Kind::Komi},
    {HANDICAP, "handicap", Kind::Handicap},
    {RULESET, "ruleset", Kind::Rules},
    {ANALYST, "analyst", Kind::Number, 1, 3},
    {TIME, "time", Kind::Clock},
};

std::string longName(int code) {
    for (const option& o : longOptions)
        if (o.name && o.val == code) return std::string("--") + o.name;
    return "";
}

// The user's text in quotes, control bytes escaped, so a mistake stays one line.
std::string quoted(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string result = "\"";
    for (const unsigned char c : text) {
        if (c >= 32 && c != 127) result += char(c);
        else result += {'\\', 'x', hex[c >> 4], hex[c & 15]};
    }
    return result + "\"";
}

// An int written plainly: digits with an optional sign, nothing around them.
bool readInt(const std::string& text, long& n) {
    if (text.empty() || !(text[0] == '-' || text[0] == '+' || (text[0] >= '0' && text[0] <= '9'))) return false;
    char* end = nullptr;
    errno = 0;
    n = std::strtol(text.c_str(), &end, 10);
    return *end == '\0' && errno == 0 && n >= INT_MIN && n <= INT_MAX;
}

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
    bool settingsValue(const Override& o, std::string& value) {
        if (!given(value, o.code)) return false;
        const std::string name = longName(o.code);
        long n = 0;
        switch (o.kind) {
        case Kind::Number:
            if (!readInt(value, n)) break;
            if (n < o.least || n > o.most) {
                mistake(name + " wants a number from " + std::to_string(o.least) + " to " + std::to_string(o.most) +
                        ", not " + quoted(value));
                return false;
            }
            value = std::to_string(n);
            return true;
        case Kind::Player:
            if (value == "human") value = "0";
            if (value == "0" || value == "1" || value == "2" || value == "3") return true;
            mistake(name + " wants human, 1, 2 or 3, not " + quoted(value));
            return false;
        case Kind::Program:
            return value.find('/') == std::string::npos || makeAbsolute(value);
        case Kind::Folder:
            return value == "off" || makeAbsolute(value);
        case Kind::Komi: {
            double komi = 0;
            if (readKomi(value, komi)) return true;
            const std::string most = komiText(MAX_KOMI);
            mistake(name + " wants a number of half points from -" + most + " to " + most + ", such as 6.5, not " +
                    quoted(value));
            return false;
        }
        case Kind::Handicap:
            if (readInt(value, n) && n >= 0 && n <= GameSetup::MAX_HANDICAP) {
                value = std::to_string(n);
                return true;
            }
            mistake(name + " wants 0 to 9 stones, not " + quoted(value));
            return false;
        case Kind::Rules:
            if (value == "japanese" || value == "chinese") return true;
            mistake(name + " wants japanese or chinese, not " + quoted(value));
            return false;
        case Kind::Clock: {
            TimeSettings settings;
            if (value == "off" || TimeSettings::parse(value, settings).empty()) return true;
            mistake(name + " wants SECONDS, SECONDS byoyomi PERIOD PERIODS or SECONDS canadian PERIOD STONES, not " +
                    quoted(value));
            return false;
        }
        }
        mistake(name + " wants a number, not " + quoted(value));
        return false;
    }

    // An option getopt_long refused: '?' (unknown, ambiguous, a value where
    // none belongs) or ':' (no value). 'element' is the argument it has just
    // passed; optopt names the option, 0 for a long option it does not know.
    void refused(int c, const std::string& element) {
        const std::string spelled = element.substr(0, element.find('='));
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
        int n = 0;
        for (const option& o : longOptions)
            if (o.name && std::string(o.name).compare(0, abbreviation.size(), abbreviation) == 0) ++n;
        return n;
    }

    std::string cwd;
};

}  // namespace

CommandLine parseCommandLine(int argc, char* argv[], const std::string& workingDirectory) {
    Parser parser(workingDirectory);
    CommandLine& result = parser.result;
    optind = 0;  // glibc starts afresh, so that the tests can parse again
    opterr = 0;  // the messages are ours
    for (int c; (c = getopt_long(argc, argv, ":hs:", longOptions, nullptr)) != -1;) {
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
        std::string value = optarg;
        if (c == SETTINGS) {
            if (!parser.given(value, c) || !parser.makeAbsolute(value)) return result;
            result.settingsFile = value;
            continue;
        }
        for (const Override& o : overrides) {
            if (o.code != c) continue;
            if (!parser.settingsValue(o, value)) return result;
            result.overrides.push_back(std::string(o.key) + " " + value);
        }
    }
    if (argc - optind > 1) {
        parser.mistake("more than one game record: " + quoted(argv[optind]) + " and " + quoted(argv[optind + 1]));
    } else if (argc - optind == 1) {
        result.record = argv[optind];
        if (result.record.empty()) parser.mistake("the game record's name is empty");
        else parser.makeAbsolute(result.record);
    }
    return result;
}

void CommandLine::loadSettings(Options& options) const {
    if (settingsFile.empty()) options.load();
    else options.loadFile(settingsFile);
    for (const std::string& line : overrides) options.loadLine(line, Options::commandLine);
}

int CommandLine::answer(std::ostream& out, std::ostream& err) const {
    VOREL_CHECK(action != Action::Play);
    if (action == Action::Mistake) {
        err << "vorel: " << mistake << "\n" << usageText;
        return 2;
    }
    if (action == Action::Help) out << usageText;
    else out << "vorel " VOREL_VERSION "\n";
    return 0;
}

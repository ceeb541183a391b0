/*
 * Rewrites single lines and keeps both directions in step through a queue of fates: each command
 * handed to the engine appends one, and each answer that begins takes one from the front. This
 * relies on the engine answering in the order of the commands. A command added without its own
 * fate would shift the treatment of every later answer.
 */
#include "translator.h"

#include <cctype>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string Translator::command(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
    std::string_view id = line.substr(0, i);
    while (i < line.size() && isBlank(line[i])) ++i;
    size_t nameEnd = i;
    while (nameEnd < line.size() && !isBlank(line[nameEnd]) && line[nameEnd] != '\r') ++nameEnd;
    std::string_view name = line.substr(i, nameEnd - i);
    std::string_view rest = line.substr(nameEnd);

    // An engine answers nothing to an empty line or a comment.
    if (id.empty() && (name.empty() || name[0] == '#')) return std::string(line) + '\n';

    std::string prefix = id.empty() ? "" : std::string(id) + ' ';
    Fate fate = Fate::Pass;
    std::string text;
    if (name == "black" || name == "white") {
        // The rest keeps its leading blank and any carriage return: "12 black D4" becomes "12 play
        // black D4".
        text = prefix + "play " + std::string(name) + std::string(rest) + '\n';
    } else if (name == "genmove_black" || name == "genmove_white") {
        text = prefix + "genmove " + std::string(name.substr(8)) + std::string(rest) + '\n';
        fate = Fate::Move;
    } else {
        text = std::string(line) + '\n';
        if (name == "genmove") fate = Fate::Move;
        if (name == "quit") quit = true;
    }
    // Queued before the extra fates below, since the client's own boardsize is answered first.
    // With rules and komi set, the queue gains one Pass and three Swallows.
    due.push_back(fate);
    if (name == "boardsize") {
        // Unnumbered: their answers are swallowed, whatever the engine says.
        text += "clear_board\n";
        due.push_back(Fate::Swallow);
        // Before the komi: a rule set may bring a komi of its own.
        if (!settings.rules.empty()) {
            text += "kata-set-rules " + settings.rules + '\n';
            due.push_back(Fate::Swallow);
        }
        if (!settings.komi.empty()) {
            text += "komi " + settings.komi + '\n';
            due.push_back(Fate::Swallow);
        }
        if (!settings.seconds.empty()) {
            text += "time_settings 0 " + settings.seconds + " 1\n";
            due.push_back(Fate::Swallow);
        }
    }
    return text;
}

std::string Translator::ownQuit() {
    due.push_back(Fate::Swallow);
    return "quit\n";
}

std::string Translator::answer(std::string_view line) {
    bool opens = !line.empty() && (line[0] == '=' || line[0] == '?');
    if (opens) {
        // An engine that left out the empty line after an answer: the new
        // answer ends the old one.
        if (inAnswer) endAnswer();
        inAnswer = true;
        current = Fate::Pass;
        // An answer that no command is waiting for passes through unchanged.
        if (!due.empty()) {
            current = due.front();
            due.pop_front();
        }
    } else if (inAnswer && (line.empty() || line == "\r")) {
        // Kept aside because endAnswer resets the current fate; the empty line that closes a
        // swallowed answer must vanish too.
        Fate fate = current;
        endAnswer();
        return fate == Fate::Swallow ? "" : std::string(line) + '\n';
    }
    if (inAnswer && current == Fate::Swallow) return "";
    std::string text(line);
    // Just the first line of a successful answer carries the move: "=12 d4" becomes "=12 D4",
    // while an error starting with "?" keeps its case.
    if (opens && current == Fate::Move && line[0] == '=') {
        for (size_t i = 1; i < text.size(); ++i)
            text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    }
    return text + '\n';
}

void Translator::endAnswer() {
    inAnswer = false;
    current = Fate::Pass;
}

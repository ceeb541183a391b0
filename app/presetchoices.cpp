/*
 * Puts engine presets among a row's numbered engines, and on acceptance turns a chosen preset into
 * an engine number. addPresetChoices needs a row whose current value is already marked; it merges,
 * sorts and marks that value again. A preset choice carries a program and an empty value, and that
 * is how both halves tell it from a numbered one. presetChanges first notes which numbers the rows
 * hold, then finds a number for each newly chosen preset and returns the lines to write.
 */
#include "app/presetchoices.h"

#include <algorithm>
#include <iostream>
#include <optional>

namespace {

constexpr int ENGINES = 3;

const OptionRow* rowOf(const std::vector<OptionRow>& rows, const std::string& key) {
    for (const OptionRow& row : rows)
        if (row.key == key) return &row;
    return nullptr;
}

// The engine number a numbered choice holds; none for a preset or a human.
std::optional<int> numberOf(const OptionChoice& choice) {
    // Human's "0" and any number outside 1 to 3 give none as well, so the result can be used as an
    // engine number without another check.
    if (choice.value.empty() || !choice.program.empty()) return std::nullopt;
    const int n = std::atoi(choice.value.c_str());
    return n >= 1 && n <= ENGINES ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

void addPresetChoices(OptionRow& seat, const Options& options, const std::vector<EnginePreset>& presets) {
    // The value is kept rather than the index, because the list is about to be reordered.
    const std::string current = seat.choices[seat.chosen].value;
    struct Ranked {
        OptionChoice choice;
        std::optional<int> strength;
    };
    std::vector<Ranked> engines;
    std::vector<bool> listed(presets.size(), false);
    for (const OptionChoice& choice : seat.choices) {
        if (choice.value == "0") continue;  // Human, or no analyst, stays first
        Ranked ranked{choice, std::nullopt};
        if (const std::optional<int> n = numberOf(choice)) {
            for (size_t i = 0; i < presets.size(); ++i) {
                if (presets[i].program != options.getComputer(*n)) continue;
                // Only the caption changes: the choice keeps its number as value, so picking it is
                // an ordinary seat change. Marking the preset as listed keeps it from appearing a
                // second time without a number.
                ranked.choice.shown = presets[i].name;
                ranked.strength = presets[i].strength;
                listed[i] = true;
            }
        }
        engines.push_back(ranked);
    }
    for (size_t i = 0; i < presets.size(); ++i) {
        if (listed[i]) continue;
        OptionChoice choice{presets[i].name, "", presets[i].program, presets[i].missing};
        if (!choice.unavailable.empty()) choice.shown += ": not installed";
        engines.push_back({choice, presets[i].strength});
    }
    // An engine without a strength counts as -100000 and so comes first. The sort is stable, so
    // engines of equal strength keep the order they had: numbered ones by number, then presets in
    // their given order.
    std::stable_sort(engines.begin(), engines.end(), [](const Ranked& a, const Ranked& b) {
        return a.strength.value_or(-100000) < b.strength.value_or(-100000);
    });
    std::vector<OptionChoice> choices;
    for (const OptionChoice& choice : seat.choices)
        if (choice.value == "0") choices.push_back(choice);
    for (const Ranked& ranked : engines) choices.push_back(ranked.choice);
    seat.choices = choices;
    // The choice that was current is marked at its new place, as initial too, so that the
    // reordering does not count as a change.
    for (size_t i = 0; i < seat.choices.size(); ++i)
        if (seat.choices[i].program.empty() && seat.choices[i].value == current) seat.chosen = seat.initial = i;
}

std::vector<SettingsChange> presetChanges(const std::vector<OptionRow>& rows, const Options& options) {
    std::vector<SettingsChange> changes;
    // Index 0 is unused, so that programs[n] is engine n. The array is updated as numbers are
    // given out, and later rows see the new programs.
    std::string programs[ENGINES + 1];
    for (int n = 1; n <= ENGINES; ++n) programs[n] = options.getComputer(n);
    const OptionRow* referee = rowOf(rows, "controller");
    const std::optional<int> refereeNumber =
        referee ? numberOf(referee->choices[referee->chosen]) : std::optional<int>(options.getController());
    // The engine number each row will hold: black, white, the analyst.
    const char* keys[] = {"black", "white", "analyst"};
    constexpr int ROWS = 3;
    std::optional<int> held[ROWS] = {options.getBlackplayer(), options.getWhiteplayer(), options.getAnalyst()};
    // Every row is read before any number is given out, so a number that one row has just let go
    // is free for another. A row on Human, None or a preset holds none.
    for (int r = 0; r < ROWS; ++r)
        if (const OptionRow* row = rowOf(rows, keys[r])) held[r] = numberOf(row->choices[row->chosen]);
    for (int r = 0; r < ROWS; ++r) {
        const OptionRow* row = rowOf(rows, keys[r]);
        if (!row || row->chosen == row->initial) continue;
        const OptionChoice& choice = row->choices[row->chosen];
        if (choice.program.empty() || !choice.unavailable.empty()) continue;
        std::optional<int> number;
        // A number already running the program is shared, even if another row holds it. With the
        // referee on 1 and black and white both moved to the same new preset, black takes 2 and
        // writes computer2; white then finds 2 here and adds only its seat line.
        for (int n = 1; n <= ENGINES && !number; ++n)
            if (programs[n] == choice.program) number = n;
        for (int n = 1; n <= ENGINES && !number; ++n) {
            bool taken = n == refereeNumber;
            // The row's own entry is skipped, and an empty entry equals no number.
            for (int other = 0; other < ROWS; ++other) taken = taken || (other != r && held[other] == n);
            if (!taken) number = n;
        }
        if (!number) {
            std::cerr << "vorel: no engine number is free for \"" << choice.shown
                      << "\": the referee and the other rows hold all three" << std::endl;
            // With the referee on 1, white on 2 and the analyst on 3, a new program for black
            // finds no number: the row adds no lines, its seat stays as the settings have it, and
            // the remaining rows are still handled.
            continue;
        }
        held[r] = number;
        // The engine line is written only when the number's program changes, and it goes before
        // the seat line that uses it.
        if (programs[*number] != choice.program) {
            programs[*number] = choice.program;
            changes.push_back({"computer" + std::to_string(*number), choice.program});
        }
        changes.push_back({keys[r], std::to_string(*number)});
    }
    return changes;
}

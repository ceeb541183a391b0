// Writes small valid theme files, one per variant of every section, as the
// seed corpus of datafile_fuzz: make_datafile_corpus DIRECTORY
#include <string>

#include "theme_fixtures.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    int n = 0;
    // n runs on through both passes of the loop, so no seed overwrites another: the pass with tc
    // false writes seed-0 to seed-2, the one with tc true seed-3 to seed-5.
    auto save = [&](const format::Theme& t) { theme::writeFile(dir + "/seed-" + std::to_string(n++), theme::themeFile(t)); };
    for (bool tc : {false, true}) {
        save(theme::simpleModel(tc));

        format::Theme pictures = theme::simpleModel(tc);
        pictures.background.tile = theme::picture(4, 3, [](int x, int y) { return x + y; }, tc);
        pictures.panel = theme::panelPicture(tc, 6);
        pictures.markerSprite = theme::picture(3, 2, theme::solid(70), tc);
        pictures.stones = theme::stonePictures(tc, 5);
        save(pictures);

        // Starts from a fresh simple model, so the pictures set above do not carry over into this
        // seed.
        format::Theme special = theme::simpleModel(tc);
        special.panel = theme::panelInBackground(tc, 4);
        special.specialSizes = {theme::specialSize(5, tc, 3, 2)};
        save(special);
    }
    return 0;
}

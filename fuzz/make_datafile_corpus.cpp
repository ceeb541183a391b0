// Writes small valid theme files, one per variant of every section, as the
// seed corpus of datafile_fuzz: make_datafile_corpus DIRECTORY
#include <string>

#include "themefile_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    int n = 0;
    auto save = [&](const theme::Writer& w) { theme::writeFile(dir + "/seed-" + std::to_string(n++), w.bytes()); };
    for (bool tc : {false, true}) {
        theme::Writer simple(tc);
        simple.header().plainBackground(9).menu3d().markerSprite().boardLines().stoneColours().owners().endIndex();
        save(simple);

        theme::Writer pictures(tc);
        pictures.header().tiledBackground(4, 3, [](int x, int y) { return x + y; }).menuPicture(6).markerSprite(3, 2)
            .boardLines().stonePictures(5).owners().endIndex();
        save(pictures);

        theme::Writer special(tc), data(tc);
        data.specialData(5, 3, 2);
        special.header().plainBackground(9).menuInBackground(4).markerSprite().boardLines().stoneColours().owners()
            .special(5, data.bytes()).endIndex();
        save(special);
    }
    return 0;
}

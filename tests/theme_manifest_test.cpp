// Manifests: building from PNGs and JSON, the screen directions of overlays,
// refusals, and extract then build giving the same bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "manifest.h"
#include "pngio.h"
#include "model.h"
#include "model.h"

using namespace theme;

namespace {

namespace fs = std::filesystem;

// A fresh directory with a few PNGs for manifests to name.
class ManifestTest : public testing::Test {
protected:
    // Prepares three pictures that the manifests name by file name alone, next to the theme.json
    // that manifest() writes into the same directory.
    void SetUp() override {
        // The process id and the test's name keep tests apart when they run in parallel processes.
        // remove_all then clears what an earlier run with the same id may have left.
        dir = fs::temp_directory_path() / ("vorel-theme-test-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // 3 x 3: a red cross on transparency.
        std::vector<Rgba> cross(9);
        // Indices run row by row: 1 is the top middle, 3 to 5 the middle row, 7 the bottom middle.
        // The four corners keep the vector's initial value, so pixel 0 is a transparent one and
        // pixel 1 a red one in the checks below.
        for (int i : {1, 3, 4, 5, 7}) cross[i] = {200, 0, 0, 255};
        writePng(path("cross.png"), 3, 3, cross);
        std::vector<Rgba> dot(9);
        // Only the centre is set, with alpha 200 rather than 255, so that it lies between the
        // threshold of 128 and full opacity.
        dot[4] = {0, 0, 250, 200};
        writePng(path("dot.png"), 3, 3, dot);
        // A gradient with more colours than a palette holds.
        std::vector<Rgba> many(40 * 40);
        // Red follows the column and green the row, so these two alone make all 1600 pixels
        // different. The largest values are 39 * 6 = 234 and 6 * 30 = 180, which fit a byte.
        for (int i = 0; i < 1600; ++i) many[i] = {std::uint8_t(i % 40 * 6), std::uint8_t(i / 40 * 6), std::uint8_t(i % 7 * 30), 255};
        writePng(path("many.png"), 40, 40, many);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& file) const { return (dir / file).string(); }

    // A manifest: a base with the given top-level entries added or replaced.
    std::string manifest(const std::string& mode, const std::string& extra) const {
        std::string buttons;
        for (int i = 0; i < kButtons; ++i)
            buttons += std::string(i ? "," : "") + "{\"rect\": [610, " + std::to_string(72 + 80 * i) + ", 170, 56]}";
        // Callers end their entries with a comma so that they can be joined freely. The text below
        // closes the object right after them, where JSON allows no comma, so the last one is
        // dropped.
        std::string more = extra;
        if (!more.empty() && more.back() == ',') more.pop_back();
        // An entry given in extra replaces the base's entry whole, without merging. A case that
        // changes the board's corners must therefore repeat its lines colour too. The base has no
        // background and no stones, so extra has to bring both.
        const std::string text = "{\"name\": \"t\", \"resolution\": [800, 600], \"mode\": \"" + mode + "\","
                                 "\"panel\": {\"style\": \"3d\", \"face\": \"#101010\", \"light\": \"#202020\", \"shadow\": \"#303030\","
                                 " \"text\": \"#404040\", \"buttons\": [" + buttons + "]},"
                                 "\"board\": {\"corners\": [[20, 20], [580, 20], [580, 580], [20, 580]], \"lines\": \"#000000\"},"
                                 "\"ownership\": {\"black\": \"#000000\", \"white\": \"#ffffff\"}, " + more + "}";
        const std::string file = path("theme.json");
        // The temporary stream is flushed and closed at the end of this statement, before a caller
        // opens the file. The name is fixed, so a second call in one test overwrites the first
        // manifest.
        std::ofstream(file) << text;
        return file;
    }

    fs::path dir;
};

// Background and stones as plain colours, for tests about something else. The closing comma lets
// further entries follow directly.
const char* kColours = "\"background\": \"#dcb35c\", \"stones\": {\"black\": \"#000000\", \"white\": \"#ffffff\", \"marker\": \"#ff0000\"},";

}  // namespace

TEST_F(ManifestTest, PicturesAndColoursInBothModes) {
    const std::string extra =
        "\"background\": \"many.png\", \"marker_sprite\": \"cross.png\","
        "\"stones\": {\"black\": \"cross.png\", \"white\": \"dot.png\", \"marker\": \"#ff0000\"},";
    for (const char* mode : {"palette", "truecolor"}) {
        const Theme t = readManifest(manifest(mode, extra));
        EXPECT_EQ(t.background.tile.width, 40) << mode;
        EXPECT_EQ(t.stones.black.pixels[0], kClear) << mode << ": alpha below 128 is transparent";
        EXPECT_NE(t.stones.white.pixels[4], kClear) << mode << ": alpha 200 is opaque";
        // A true-colour pixel holds the colour itself: red 200 is 0xC8, hence 0xC80000. In palette
        // mode the pixel is an index and has to be looked up first.
        if (std::string(mode) == "truecolor") {
            EXPECT_EQ(t.stones.black.pixels[1], 0xC80000u);
        } else {
            const Rgb red = t.palette[t.stones.black.pixels[1]];
            // The 1600 colours of the background compete with the cross for the palette entries,
            // so its red may move a little. The marker is a colour record and has to keep its
            // exact value.
            EXPECT_NEAR(red.r, 200, 16) << "quantized, since the tile has more than 255 colours";
            EXPECT_LT(red.g + red.b, 32);
            EXPECT_TRUE((t.palette[t.stones.markerColor] == Rgb{255, 0, 0})) << "colour records stay exact";
        }
        // Reading a manifest is only half of a build: the resulting model must also be accepted by
        // the writer.
        EXPECT_NO_THROW(writeTheme(t)) << mode;
    }
}

TEST_F(ManifestTest, RulesPlaceStonesAndTranslateScreenDirections) {
    const std::string extra = std::string(kColours) +
        "\"special_sizes\": [{\"size\": 3, \"lines\": \"cross.png\", \"lines_at\": [20, 20],"
        " \"black\": \"cross.png\", \"white\": \"dot.png\","
        " \"overlays\": {\"black\": {\"up-black\": \"dot.png\", \"right-white\": \"cross.png\"}},"
        " \"points\": [{\"row\": 1, \"col\": 1, \"color\": \"white\", \"picture\": \"cross.png\", \"at\": [7, 8],"
        "              \"overlays\": {\"down-black\": \"dot.png\"}}]}],";
    const Theme t = readManifest(manifest("palette", extra));
    ASSERT_EQ(t.specialSizes.size(), 1u);
    const SpecialSize& s = t.specialSizes[0];
    // The 3 x 3 grid in the corners (20, 20) to (580, 580) has its points at 113, 300 and 487.
    const StoneRecord& bottomLeft = s.records[recordIndex(3, 0, 0, true)];
    // The side of 560 is divided into three cells of about 186.7, so the first centre is at 20 +
    // 93.3 = 113 and the last at 487. A stone 3 pixels wide starts one pixel before its centre.
    // Row 0 is at the bottom, hence the large y.
    EXPECT_EQ(bottomLeft.stone.x, 113 - 1);
    EXPECT_EQ(bottomLeft.stone.y, 487 - 1);
    // Up on screen is row + 1, the file's third slot; white to the right is slot 5.
    EXPECT_TRUE(bottomLeft.overlays[2].has_value());
    EXPECT_TRUE(bottomLeft.overlays[5].has_value());
    // Exactly two, so that neither overlay also lands in the slot of the other colour or of
    // another direction.
    EXPECT_EQ(std::count_if(bottomLeft.overlays.begin(), bottomLeft.overlays.end(), [](auto& o) { return o.has_value(); }), 2);
    const StoneRecord& topRight = s.records[recordIndex(3, 2, 2, true)];
    EXPECT_FALSE(topRight.overlays[2].has_value()) << "no overlay toward a neighbour off the board";
    EXPECT_FALSE(topRight.overlays[5].has_value());
    // The white stone at the centre has an entry of its own under points: its position is taken as
    // given, not computed from the grid, and its overlay belongs to this point alone.
    const StoneRecord& centre = s.records[recordIndex(3, 1, 1, false)];
    EXPECT_EQ(centre.stone.x, 7);
    EXPECT_TRUE(centre.overlays[0].has_value()) << "down on screen is row - 1, the file's first slot";
}

TEST_F(ManifestTest, Refusals) {
    struct Case {
        const char* name;
        const char* mode;
        std::string extra;
        // A part of the expected error text. Where it begins with "manifest." it also fixes the
        // path that the error must name, down to the array index.
        const char* message;
    };
    const std::string special22 = std::string(kColours) +
        "\"special_sizes\": [{\"size\": 22, \"lines\": \"cross.png\", \"lines_at\": [0, 0], \"black\": \"cross.png\", \"white\": \"cross.png\"}],";
    // The huge numbers are chosen for what a narrowing cast would make of them. The low 16 bits of
    // -2^63 and of 2^63 are 0, and 2^64 - 1 read as signed is -1, so all of these would pass as
    // valid positions or indices if the range were checked after the cast. The resolution 1024 is
    // 0x0400, whose low byte is zero.
    const Case cases[] = {
        {"x resolution 1024", "palette", std::string(kColours) + "\"resolution\": [1024, 768],", "low byte"},
        {"resolution above 16 bits", "palette", std::string(kColours) + "\"resolution\": [70000, 600],", "16-bit"},
        // Numbers beyond 64 bits signed must not wrap into the range.
        {"a size of 2^64 - 1", "palette", std::string(kColours) + "\"resolution\": [18446744073709551615, 600],",
         "manifest.resolution[0]: 18446744073709551615 does not fit an unsigned 16-bit size"},
        {"a position of 2^64 - 1", "palette",
         std::string(kColours) + "\"board\": {\"corners\": [[18446744073709551615, 20], [580, 20], [580, 580], [20, 580]],"
                                 " \"lines\": \"#000000\"},",
         "manifest.board.corners[0][0]: 18446744073709551615 does not fit a signed 16-bit position"},
        {"a position of -2^63", "palette",
         std::string(kColours) + "\"board\": {\"corners\": [[-9223372036854775808, 20], [580, 20], [580, 580], [20, 580]],"
                                 " \"lines\": \"#000000\"},",
         "manifest.board.corners[0][0]: -9223372036854775808 does not fit a signed 16-bit position"},
        {"a palette index of 2^63", "palette",
         std::string(kColours) + "\"palette\": [\"#000000\"], \"ownership\": {\"black\": 9223372036854775808, \"white\": 0},",
         "manifest.ownership.black: 9223372036854775808 does not fit a palette index"},
        {"board size 0", "palette",
         std::string(kColours) + "\"special_sizes\": [{\"size\": 0, \"lines\": \"cross.png\", \"lines_at\": [0, 0]}],",
         "manifest.special_sizes[0].size: 0 does not fit a board size"},
        {"board size 22", "palette", special22, "board size"},
        {"palette index 255", "palette", std::string(kColours) + "\"palette\": [\"#000000\"], \"ownership\": {\"black\": 255, \"white\": 0},",
         "transparent key"},
        {"palette index without a palette", "palette", std::string(kColours) + "\"ownership\": {\"black\": 3, \"white\": 0},", "palette"},
        {"a misspelt key", "palette", std::string(kColours) + "\"backgruond\": \"#000000\",", "unknown key"},
        {"stones of two kinds", "truecolor",
         "\"background\": \"#000000\", \"stones\": {\"black\": \"cross.png\", \"white\": \"#ffffff\", \"marker\": \"#ff0000\"},", "both"},
        {"transparent tile", "truecolor", "\"background\": \"cross.png\", \"stones\": {\"black\": \"#000000\", \"white\": \"#ffffff\", \"marker\": \"#ff0000\"},",
         "transparent"},
    };
    for (const Case& c : cases) {
        // The parser keeps the last of two equal keys, so "extra" overrides the base.
        const std::string file = manifest(c.mode, c.extra);
        try {
            // Reading and writing share the try block because a refusal may come from either step.
            // The case fixes only the message, not the step.
            writeTheme(readManifest(file));
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << " was built";
        } catch (const ThemeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST_F(ManifestTest, OpaqueIndex255InAnIndexedPictureIsRefused) {
    // All 256 entries are opaque, so index 255 stands for a visible colour in this picture,
    // whereas in the theme's palette mode that index is the transparent key.
    std::vector<Rgba> colormap(256, Rgba{1, 2, 3, 255});
    writeIndexedPng(path("indexed.png"), 1, 1, {255}, colormap);
    std::string palette = "\"palette\": [";
    // The pinned palette holds the picture's own colour in all its entries, so the colour itself
    // is available and the index is what stands in the way.
    for (int i = 0; i < kPaletteSize; ++i) palette += std::string(i ? "," : "") + "\"#010203\"";
    palette += "],";
    const std::string file = manifest("palette", palette + "\"background\": \"#000000\", \"stones\": {\"black\": \"indexed.png\", \"white\": \"indexed.png\", \"marker\": 0},");
    EXPECT_THROW(readManifest(file), ThemeError);
}

// extract writes a manifest with the palette pinned and indexed PNGs, so
// that build gives the same bytes, also for palettes with repeated colours.
TEST_F(ManifestTest, ExtractThenBuildGivesTheSameBytes) {
    for (const char* mode : {"palette", "truecolor"}) {
        // Pictures are used wherever this manifest can name one, overlays included. On the 2 x 2
        // board only the right column has a left neighbour, so records with and without an overlay
        // both occur.
        const std::string extra = std::string("\"background\": \"many.png\", \"marker_sprite\": \"dot.png\",") +
            "\"stones\": {\"black\": \"cross.png\", \"white\": \"dot.png\", \"marker\": \"cross.png\"},"
            "\"special_sizes\": [{\"size\": 2, \"lines\": \"many.png\", \"lines_at\": [20, 20],"
            " \"black\": \"cross.png\", \"white\": \"dot.png\", \"overlays\": {\"white\": {\"left-white\": \"cross.png\"}}}],";
        Theme t = readManifest(manifest(mode, extra));
        // With two equal entries, a build that looked colours up by value could pick the other
        // index and give different bytes. The comparison starts from the bytes written after this
        // change, so it does not matter which pixels used entry 200 before.
        if (t.mode == Mode::Palette) t.palette[200] = t.palette[t.ownerBlack];  // a repeated colour
        const std::vector<std::uint8_t> bytes = writeTheme(t);
        // One directory per mode, so the second extraction does not mix with the pictures of the
        // first.
        const std::string out = (dir / (std::string("extracted-") + mode)).string();
        extractTheme(readTheme(bytes).theme, out);
        EXPECT_EQ(writeTheme(readManifest(out + "/theme.json")), bytes) << mode;
    }
}

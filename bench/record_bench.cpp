// The game record: a 19 x 19 game of 300 moves with a comment every ten
// moves and a variation every fifty, as a review leaves it, read from its
// bytes (in UTF-8 and in GB2312, which is decoded first), written, and the
// path from the root to its last move, which the flow takes for each jump.
#include <benchmark/benchmark.h>

#include <iconv.h>

#include <string>

#include "record/sgfposition.h"
#include "record/sgfreader.h"
#include "record/sgfwriter.h"

namespace {

std::string point(int n) {
    return {static_cast<char>('a' + (n * 7) % 19), static_cast<char>('a' + (n * 11 + n / 19) % 19)};
}

std::string game(bool chinese) {
    std::string text = chinese ? "(;GM[1]FF[4]CA[GB2312]SZ[19]PB[黑方棋手]PW[白方棋手]KM[375]"
                               : "(;GM[1]FF[4]CA[UTF-8]SZ[19]PB[Black player]PW[White player]KM[6.5]";
    for (int n = 0; n < 300; ++n) {
        text += std::string(n % 2 ? ";W[" : ";B[") + point(n) + "]";
        if (n % 10 == 9) text += chinese ? "C[这一手很重要，值得研究。]" : "C[A move worth a look: why here\\]?]";
        if (n % 50 == 49 && n < 299) text += "(;B[" + point(n + 100) + "];W[" + point(n + 101) + "])(";
    }
    for (int n = 0; n < 5; ++n) text += ")";
    text += ")";
    if (!chinese) return text;
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    std::string out(text.size() * 2, '\0');
    char* in = text.data();
    char* to = out.data();
    size_t inLeft = text.size(), outLeft = out.size();
    iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

void BM_RecordRead(benchmark::State& state) {
    const std::string bytes = game(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(readSgfTree(bytes));
}

void BM_RecordWrite(benchmark::State& state) {
    const SgfTree tree = readSgfTree(game(false)).tree;
    for (auto _ : state) benchmark::DoNotOptimize(writeSgf(tree));
}

void BM_RecordPath(benchmark::State& state) {
    const SgfTree tree = readSgfTree(game(false)).tree;
    // The node read last: the 300th move, at the end of the last variation.
    const SgfNodeId end(static_cast<std::uint32_t>(tree.size() - 1));
    if (sgfMoveNumber(tree, end) != 300) std::abort();
    for (auto _ : state) benchmark::DoNotOptimize(sgfPath(tree, end));
}

}  // namespace

BENCHMARK(BM_RecordRead)->Arg(0)->Arg(1);
BENCHMARK(BM_RecordWrite);
BENCHMARK(BM_RecordPath);

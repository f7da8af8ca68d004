// The number-systems window converts on every keystroke: 200 hexadecimal digits (the most the
// field takes) to decimal and back, and the whole window recomputing for a typed digit.

#include "QtBench.h"
#include "utilities/TfrmCalc.h"
#include "utilities/unitMath.h"

#include <QComboBox>
#include <QLineEdit>

#include <string>

namespace {

using namespace vt;

void BM_TwoHundredHexDigitsToDecimalAndBack(benchmark::State& state)
{
    const std::string hex(200, 'F');
    for (auto _ : state) {
        const std::string decimal = ConvertBase(hex, 16, 10);
        const std::string back = ConvertBase(decimal, 10, 16);
        benchmark::DoNotOptimize(back);
        if (back != hex)
            state.SkipWithError("the round trip changed the number");
    }
}
BENCHMARK(BM_TwoHundredHexDigitsToDecimalAndBack)->Unit(benchmark::kMillisecond);

void BM_TwoHundredHexDigitsToBinary(benchmark::State& state)
{
    const std::string hex(200, 'F');
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertBase(hex, 16, 2));
}
BENCHMARK(BM_TwoHundredHexDigitsToBinary)->Unit(benchmark::kMillisecond);

// A digit typed at the end of 199 hexadecimal digits, the decimal result shown.
void BM_WindowRecomputesForAKeystroke(benchmark::State& state)
{
    TfrmCalc window({});
    window.findChild<QComboBox*>("cbSource")->setCurrentIndex(3);
    window.findChild<QComboBox*>("cbDest")->setCurrentIndex(2);
    auto* source = window.findChild<QLineEdit*>("eSource");
    const QString digits(199, 'F');
    bool odd = false;
    for (auto _ : state) {
        source->setText(digits + (odd ? "E" : "D"));
        odd = !odd;
    }
}
BENCHMARK(BM_WindowRecomputesForAKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv); }

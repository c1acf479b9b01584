// layer: vyr_core
#include "vyr/core/Text.h"
#include "vyr/core/Value.h"

#include <benchmark/benchmark.h>
#include <string>

// Settings, options and properties hold texts that are read as numbers, and
// widgets format numbers into texts every frame.

static void ReadFloatFromText(benchmark::State& state)
{
    // Built once outside the timed loop, so each iteration measures only reading the text "0.75"
    // as a float.
    const Value value(std::string("0.75"));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(value.AsFloat());
    }
}
BENCHMARK(ReadFloatFromText);

static void ReadUInt32FromText(benchmark::State& state)
{
    const Value value(std::string("800"));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(value.AsUInt32());
    }
}
BENCHMARK(ReadUInt32FromText);

static void FormatFloat(benchmark::State& state)
{
    const Value value(0.75f);
    for (auto _ : state)
    {
        // DoNotOptimize keeps the returned string in use, so the formatting is not discarded as
        // unused work.
        benchmark::DoNotOptimize(value.ToString());
    }
}
BENCHMARK(FormatFloat);

static void FormatInteger(benchmark::State& state)
{
    // An integer value, timed against the float case above through the same ToString call.
    const Value value(123456);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(value.ToString());
    }
}
BENCHMARK(FormatInteger);

static void SplitLine(benchmark::State& state)
{
    // Twenty-two fields joined by ";" give Split many pieces to cut and return on each iteration.
    const std::string line = "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22";
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(core::Split(line, ";"));
    }
}
BENCHMARK(SplitLine);

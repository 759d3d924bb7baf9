// What the files of benchmark steps share.
#pragma once

#include <benchmark/benchmark.h>

// Gives the iteration its time; a negative one (nothing painted) stops the
// step with an error and gives false.
bool Registra(benchmark::State& state, double segundos);

// The page steps (PageBenchmark.cpp), each set up by `configura`.
void RegistraPaginas(void (*configura)(benchmark::internal::Benchmark*));

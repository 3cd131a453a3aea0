#pragma once

#include <cstddef>
#include <cstdint>

#include "cipher/Des.h"

// Two-key Triple-DES on many blocks at once, bit-sliced: the blocks are turned so that one
// machine word holds the same bit of 64 blocks, and every S-box becomes a few dozen logic
// operations on such words. It gives the same blocks as TripleDesCryptBlock on each, only faster.

inline constexpr std::size_t TripleDesBatchBlocks = 256;

// Enciphers or deciphers (as the context says) Batches x TripleDesBatchBlocks consecutive blocks
// in place.
void TripleDesCryptBatches(const TTripleDesContext& Context, uint8_t* Blocks, std::size_t Batches);

// The same, compiled for the baseline instruction set and for AVX2. The AVX2 form runs only
// where TripleDesBatchHasAvx2() (x86-64 builds on processors with AVX2).
void TripleDesCryptBatchesBaseline(const TTripleDesContext& Context, uint8_t* Blocks,
                                   std::size_t Batches);
void TripleDesCryptBatchesAvx2(const TTripleDesContext& Context, uint8_t* Blocks,
                               std::size_t Batches);
bool TripleDesBatchHasAvx2();

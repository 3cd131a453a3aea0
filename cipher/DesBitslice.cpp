/*
 * Picks, on the first call, the AVX2 or the baseline build of the bit-sliced batch and forwards
 * every call to it; both give the same blocks, only at different speeds.
 */
#include "cipher/DesBitslice.h"

#include "cipher/DesBitsliceImpl.h"

void TripleDesCryptBatchesBaseline(const TTripleDesContext& Context, uint8_t* Blocks,
                                   std::size_t Batches)
{
    CryptBatches(Context, Blocks, Batches);
}

bool TripleDesBatchHasAvx2()
{
#ifdef FABULANT_DES_AVX2
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

void TripleDesCryptBatches(const TTripleDesContext& Context, uint8_t* Blocks, std::size_t Batches)
{
    static const auto batches =
        TripleDesBatchHasAvx2() ? TripleDesCryptBatchesAvx2 : TripleDesCryptBatchesBaseline;
    batches(Context, Blocks, Batches);
}

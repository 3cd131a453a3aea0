// The bit-sliced batch compiled for AVX2, where the build offers it (x86-64); the batch picks it
// at run time on processors that have AVX2.

#include "cipher/DesBitslice.h"

#ifdef FABULANT_DES_AVX2

#include "cipher/DesBitsliceImpl.h"

void TripleDesCryptBatchesAvx2(const TTripleDesContext& Context, uint8_t* Blocks,
                               std::size_t Batches)
{
    CryptBatches(Context, Blocks, Batches);
}

#else

void TripleDesCryptBatchesAvx2(const TTripleDesContext& Context, uint8_t* Blocks,
                               std::size_t Batches)
{
    TripleDesCryptBatchesBaseline(Context, Blocks, Batches);
}

#endif

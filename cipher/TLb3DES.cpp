/*
 * Each cipher operation goes to a Triple-DES routine. CipherMode picks the CBC or ECB routine,
 * KeyBytes is passed as the 16-byte key, and a flag sets the direction, true to encipher. The key
 * is set beforehand from a passphrase digest or from random bytes.
 */
#include "cipher/TLb3DES.h"

#include "cipher/KeyDigest.h"

// Each constructor passes the owner up the chain to QObject, which makes the owner its parent.
TLBBase::TLBBase(QObject* AOwner) : QObject(AOwner) {}

TLBBaseComponent::TLBBaseComponent(QObject* AOwner) : TLBBase(AOwner) {}

TLbCipher::TLbCipher(QObject* AOwner) : TLBBaseComponent(AOwner) {}

TLbSymmetricCipher::TLbSymmetricCipher(QObject* AOwner) : TLbCipher(AOwner) {}

TLb3DES::TLb3DES(QObject* AOwner) : TLbSymmetricCipher(AOwner) {}

void TLb3DES::DecipherFile(const std::string& InFile, const std::string& OutFile)
{
    if (CipherMode == cmCBC)
        TripleDesCbcFile(InFile, OutFile, KeyBytes.data(), false);
    else
        TripleDesEcbFile(InFile, OutFile, KeyBytes.data(), false);
}

void TLb3DES::DecipherStream(TStream& InStream, TStream& OutStream)
{
    if (CipherMode == cmCBC)
        TripleDesCbcStream(InStream, OutStream, KeyBytes.data(), false);
    else
        TripleDesEcbStream(InStream, OutStream, KeyBytes.data(), false);
}

std::string TLb3DES::DecipherText(const std::string& Text)
{
    if (CipherMode == cmCBC)
        return TripleDesCbcText(Text, KeyBytes.data(), false);
    return TripleDesEcbText(Text, KeyBytes.data(), false);
}

void TLb3DES::EncipherFile(const std::string& InFile, const std::string& OutFile)
{
    if (CipherMode == cmCBC)
        TripleDesCbcFile(InFile, OutFile, KeyBytes.data(), true);
    else
        TripleDesEcbFile(InFile, OutFile, KeyBytes.data(), true);
}

void TLb3DES::EncipherStream(TStream& InStream, TStream& OutStream)
{
    if (CipherMode == cmCBC)
        TripleDesCbcStream(InStream, OutStream, KeyBytes.data(), true);
    else
        TripleDesEcbStream(InStream, OutStream, KeyBytes.data(), true);
}

std::string TLb3DES::EncipherText(const std::string& Text)
{
    if (CipherMode == cmCBC)
        return TripleDesCbcText(Text, KeyBytes.data(), true);
    return TripleDesEcbText(Text, KeyBytes.data(), true);
}

int64_t TLb3DES::CipheredSize(uint32_t Count)
{
    // Count 0 or 7 gives 8, Count 8 gives 16 and Count 16 gives 24, so a multiple of 8 always gets
    // one more block.
    return 8 * (int64_t(Count / 8) + 1);
}

void TLb3DES::SetKeyFromPassphrase(const std::string& Passphrase)
{
    // Only 16 of the up to 256 digest bytes are asked for, since KeyBytes holds 16.
    KeyDigestOfText(KeyBytes.data(), int32_t(KeyBytes.size()), Passphrase);
}

void TLb3DES::SetRandomKey()
{
    // If reading random bytes fails, the Exception propagates and KeyBytes may be left part new,
    // part old.
    FillRandomKey(KeyBytes.data(), int32_t(KeyBytes.size()));
}

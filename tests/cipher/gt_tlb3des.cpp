/*
 * Checks the Triple-DES cipher component: its Qt ownership and stored CipherMode property, key
 * derivation from a passphrase, the ciphered size rule, and round trips of streams, Base64 texts
 * and files in ECB and CBC modes. ECB output is pinned byte for byte against the libcrypto
 * reference layout from the test support. Encipher and Decipher drive the stream methods through
 * the TLbCipher base over memory streams. Failures must surface as exceptions and leave the key as
 * it was.
 */
#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QPointer>
#include <fstream>
#include <memory>

#include "BuildSettings.h"
#include "cipher/KeyDigest.h"
#include "cipher/TLb3DES.h"
#include "support/CipherTestSupport.h"

namespace {

// The key bytes as uppercase hex, two digits per byte, so the 16-byte key reads as 32 digits.
std::string KeyHex(const TLb3DES& des)
{
    return ToHex(des.KeyBytes.data(), des.KeyBytes.size());
}

// Enciphers all of plain from one memory stream into another and returns every output byte, zeros
// included.
std::string Encipher(TLbCipher& cipher, const std::string& plain)
{
    TMemoryStream in(plain), out;
    cipher.EncipherStream(in, out);
    return out.ToString();
}

std::string Decipher(TLbCipher& cipher, const std::string& ciphered)
{
    TMemoryStream in(ciphered), out;
    cipher.DecipherStream(in, out);
    return out.ToString();
}

TEST(TLb3DES, IsOwnedByItsWindowAndDestroyedWithIt)
{
    auto owner = std::make_unique<QObject>();
    // The QPointer turns null once the object is deleted, which shows the owner destroyed its
    // child.
    QPointer<TLb3DES> des = new TLb3DES(owner.get());
    des->setObjectName("Des");
    EXPECT_EQ(des->parent(), owner.get());
    EXPECT_EQ(owner->findChild<TLb3DES*>("Des"), des.data());
    owner.reset();
    EXPECT_TRUE(des.isNull());
}

TEST(TLb3DES, StartsInEcbModeWithTheZeroKey)
{
    TLb3DES des;
    EXPECT_EQ(des.CipherMode, cmECB);
    EXPECT_EQ(KeyHex(des), std::string(32, '0'));

    const std::string plain = "bez klucza";
    const uint8_t zero[16] = {};
    // Ten bytes make one whole block plus a last block holding two bytes and the count 2, so 16
    // bytes are expected.
    const auto expected = ReferenceEcbLayout(zero, {plain.begin(), plain.end()});
    EXPECT_EQ(Encipher(des, plain), std::string(expected.begin(), expected.end()));
}

TEST(TLb3DES, CipherModeIsAStoredProperty)
{
    TLb3DES des;
    const QMetaObject* meta = des.metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty("CipherMode"));
    ASSERT_TRUE(property.isValid());
    EXPECT_TRUE(property.isStored());
    // The stored value is read as an int and named through the property's enumerator.
    EXPECT_EQ(std::string(property.enumerator().valueToKey(property.read(&des).toInt())), "cmECB");
    EXPECT_TRUE(des.setProperty("CipherMode", QVariant::fromValue(cmCBC)));
    EXPECT_EQ(des.CipherMode, cmCBC);
}

TEST(TLb3DES, SamePassphraseGivesTheSameKeyInEveryInstance)
{
    TLb3DES editor, player;
    editor.SetKeyFromPassphrase(BuildSettings::HasloProjektu);
    player.SetKeyFromPassphrase(BuildSettings::HasloProjektu);
    EXPECT_EQ(KeyHex(editor), KeyHex(player));
    editor.SetKeyFromPassphrase(BuildSettings::HasloProjektu);
    EXPECT_EQ(KeyHex(editor), KeyHex(player));

    uint8_t digest[16];
    KeyDigestOfText(digest, 16, BuildSettings::HasloProjektu);
    // The key equals the 16-byte digest KeyDigestOfText gives for the same text.
    EXPECT_EQ(KeyHex(player), ToHex(digest, 16));

    // The key every project file is enciphered with.
    TLb3DES known;
    known.SetKeyFromPassphrase("wplotnabrzeg");
    EXPECT_EQ(KeyHex(known), "846F8D2E6C633C64586826FCD0092F73");

    TLb3DES empty;
    empty.SetKeyFromPassphrase("");
    // Even the empty passphrase yields a key that is neither all zeros nor the fixed one above.
    EXPECT_NE(KeyHex(empty), std::string(32, '0'));
    EXPECT_NE(KeyHex(empty), KeyHex(known));
}

TEST(TLb3DES, CipheredSizeIsTheEcbLengthInEveryMode)
{
    // CipheredSize is the next multiple of 8 strictly above count: 7 gives 8 and 8 gives 16; the
    // largest uint32_t needs 0x100000000, which fits only in the 64-bit result.
    const struct {
        uint32_t count;
        int64_t size;
    } cases[] = {{0, 8}, {7, 8}, {8, 16}, {9, 16}, {1000, 1008}, {0xFFFFFFFFu, 0x100000000LL}};
    TLb3DES des;
    for (TLbCipherMode mode : {cmECB, cmCBC}) {
        des.CipherMode = mode;
        for (const auto& c : cases)
            EXPECT_EQ(des.CipheredSize(c.count), c.size) << c.count << " mode " << int(mode);
    }
}

TEST(TLb3DES, StreamsRoundTripEveryByteInBothModes)
{
    std::string plain;
    for (int i = 0; i < 1000; ++i)
        plain += char(i * 7);  // zero bytes included
    TLb3DES des;
    des.SetKeyFromPassphrase("wplotnabrzeg");
    for (TLbCipherMode mode : {cmECB, cmCBC}) {
        des.CipherMode = mode;
        for (size_t length : {0u, 1u, 8u, 999u, 1000u}) {
            const std::string text = plain.substr(0, length);
            const std::string ciphered = Encipher(des, text);
            // CBC output is eight bytes longer than CipheredSize reports: 999 bytes give 1000 in
            // ECB and 1008 in CBC.
            EXPECT_EQ(int64_t(ciphered.size()), des.CipheredSize(uint32_t(length)) + (mode == cmCBC ? 8 : 0));
            EXPECT_EQ(Decipher(des, ciphered), text);
        }
    }
    des.CipherMode = cmECB;
    // ECB over all 1000 bytes must equal libcrypto's layout: 125 whole blocks and a last block
    // with count 0, 1008 bytes.
    const auto expected = ReferenceEcbLayout(des.KeyBytes.data(), {plain.begin(), plain.end()});
    EXPECT_EQ(Encipher(des, plain), std::string(expected.begin(), expected.end()));
}

TEST(TLb3DES, TextsAreBase64WithoutLineBreaks)
{
    TLb3DES des;
    des.SetKeyFromPassphrase("wplotnabrzeg");
    // The explicit length keeps the zero byte before koniec, nine bytes after the 200 x
    // characters.
    const std::string text = std::string(200, 'x') + std::string("\r\n\0koniec", 9);
    for (TLbCipherMode mode : {cmECB, cmCBC}) {
        des.CipherMode = mode;
        const std::string coded = des.EncipherText(text);
        EXPECT_EQ(coded.find_first_of("\r\n "), std::string::npos);
        EXPECT_EQ(coded.size() % 4, 0u);
        EXPECT_EQ(des.DecipherText(coded), text);
    }
}

TEST(TLb3DES, FilesRoundTrip)
{
    TempDir dir;
    std::ofstream(dir.Path("plain"), std::ios::binary) << "[Projekt]\r\nNazwa=Gra\r\n";
    TLb3DES des;
    des.SetKeyFromPassphrase("wplotnabrzeg");
    for (TLbCipherMode mode : {cmECB, cmCBC}) {
        des.CipherMode = mode;
        des.EncipherFile(dir.Path("plain"), dir.Path("game.mud"));
        des.DecipherFile(dir.Path("game.mud"), dir.Path("back"));
        TMemoryStream back;
        back.LoadFromFile(dir.Path("back"));
        EXPECT_EQ(back.ToString(), "[Projekt]\r\nNazwa=Gra\r\n");
    }
}

TEST(TLb3DES, FailuresPassThroughAndKeepTheKey)
{
    TLb3DES des;
    des.SetKeyFromPassphrase("wplotnabrzeg");
    const std::string key = KeyHex(des);
    TLbCipher& cipher = des;
    try {
        // Five bytes are not a valid ciphered stream and must be refused with ECipherException,
        // whose what() gives the same text.
        Decipher(cipher, "short");
        FAIL() << "no failure";
    } catch (const ECipherException& e) {
        EXPECT_EQ(e.Message(), "Invalid file format");
        EXPECT_STREQ(e.what(), "Invalid file format");
    }
    // A space is not a Base64 character, so the text is refused; neither failure changes the key.
    EXPECT_THROW(des.DecipherText("a b="), Exception);
    EXPECT_EQ(KeyHex(des), key);

    // A text enciphered under another passphrase does not come back.
    const std::string ciphered = Encipher(des, std::string(64, 'p'));
    des.SetKeyFromPassphrase("inne haslo");
    // Under the wrong key either a different text or the format error passes; only getting the
    // original back fails.
    try {
        EXPECT_NE(Decipher(des, ciphered), std::string(64, 'p'));
    } catch (const ECipherException& e) {
        EXPECT_EQ(e.Message(), "Invalid file format");
    }
}

TEST(TLb3DES, RandomKeysDifferAndWork)
{
    TLb3DES des;
    TLbSymmetricCipher& symmetric = des;
    // Random keys are set through the TLbSymmetricCipher base; two in a row must differ and
    // neither may be all zeros.
    symmetric.SetRandomKey();
    const std::string first = KeyHex(des);
    symmetric.SetRandomKey();
    EXPECT_NE(KeyHex(des), first);
    EXPECT_NE(KeyHex(des), std::string(32, '0'));
    EXPECT_EQ(Decipher(des, Encipher(des, "losowy")), "losowy");
}

}  // namespace

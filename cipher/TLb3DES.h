#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <QObject>

#include "cipher/CipherStreams.h"
#include "cipher/Streams.h"

// The cipher component: a QObject, so a window owns it and destroys it with itself.

namespace LbCipher {
Q_NAMESPACE
enum TLbCipherMode : uint8_t {
    cmECB = 0,  // each block on its own: the project-file form
    cmCBC = 1,  // chained, with a leading IV block
};
Q_ENUM_NS(TLbCipherMode)
}  // namespace LbCipher

using LbCipher::TLbCipherMode;
using LbCipher::cmECB;
using LbCipher::cmCBC;

class TLBBase : public QObject {
    Q_OBJECT
public:
    explicit TLBBase(QObject* AOwner = nullptr);
};

class TLBBaseComponent : public TLBBase {
    Q_OBJECT
public:
    explicit TLBBaseComponent(QObject* AOwner = nullptr);
};

// The operations every cipher component offers.
class TLbCipher : public TLBBaseComponent {
    Q_OBJECT
public:
    explicit TLbCipher(QObject* AOwner = nullptr);

    virtual void DecipherFile(const std::string& InFile, const std::string& OutFile) = 0;
    virtual void DecipherStream(TStream& InStream, TStream& OutStream) = 0;
    virtual std::string DecipherText(const std::string& Text) = 0;
    virtual void EncipherFile(const std::string& InFile, const std::string& OutFile) = 0;
    virtual void EncipherStream(TStream& InStream, TStream& OutStream) = 0;
    virtual std::string EncipherText(const std::string& Text) = 0;
    virtual int64_t CipheredSize(uint32_t Count) = 0;
};

class TLbSymmetricCipher : public TLbCipher {
    Q_OBJECT
public:
    explicit TLbSymmetricCipher(QObject* AOwner = nullptr);

    virtual void SetKeyFromPassphrase(const std::string& Passphrase) = 0;
    virtual void SetRandomKey() = 0;

    TLbCipherMode CipherMode = cmECB;
};

// Two-key Triple-DES component.
class TLb3DES : public TLbSymmetricCipher {
    Q_OBJECT
    Q_PROPERTY(LbCipher::TLbCipherMode CipherMode MEMBER CipherMode STORED true)
public:
    explicit TLb3DES(QObject* AOwner = nullptr);

    void DecipherFile(const std::string& InFile, const std::string& OutFile) override;
    void DecipherStream(TStream& InStream, TStream& OutStream) override;
    std::string DecipherText(const std::string& Text) override;
    void EncipherFile(const std::string& InFile, const std::string& OutFile) override;
    void EncipherStream(TStream& InStream, TStream& OutStream) override;
    std::string EncipherText(const std::string& Text) override;
    // 8 x (Count div 8 + 1): the length of the ECB form, whatever the mode.
    int64_t CipheredSize(uint32_t Count) override;
    // KeyBytes := the first 16 bytes of the key digest of the passphrase.
    void SetKeyFromPassphrase(const std::string& Passphrase) override;
    void SetRandomKey() override;

    std::array<uint8_t, 16> KeyBytes{};  // bytes 0-7 the first DES key, 8-15 the second
};

#pragma once

#include "Common/base/common_global.h"

#include <QByteArray>
#include <QObject>
#include <array>

// FIPS-197 tables, exported for callers that need the raw transforms.
ORVACOMMON_EXPORT extern const std::array<quint8, 256> sbox;
ORVACOMMON_EXPORT extern const std::array<quint8, 256> rsbox;
ORVACOMMON_EXPORT extern const std::array<quint8, 11> Rcon;

// AES-128/192/256 (FIPS-197) on byte arrays in the ECB, CBC, CFB128 and OFB modes of
// NIST SP 800-38A. A key shorter than the key size needs, an IV that is not 16 bytes (all modes
// but ECB) or an unknown mode gives an empty result. Not shared between threads.
// ComTool's two CBC operations are fixed to run on it, not on OpenSSL; ECB uses OpenSSL.
class ORVACOMMON_EXPORT QAESEncryption : public QObject
{
    Q_OBJECT
public:
    // Fixed to int so that any stored value is a valid one; unknown values are refused.
    enum Aes : int { AES_128 = 0, AES_192 = 1, AES_256 = 2 };
    enum Mode : int { ECB = 0, CBC = 1, CFB = 2, OFB = 3 };
    enum Padding : int { ZERO = 0, PKCS7 = 1, ISO = 2 };

    static QByteArray Crypt(Aes level, Mode mode, const QByteArray &rawText, const QByteArray &key,
                            const QByteArray &iv = QByteArray(), Padding padding = ISO);
    static QByteArray Decrypt(Aes level, Mode mode, const QByteArray &rawText,
                              const QByteArray &key, const QByteArray &iv = QByteArray(),
                              Padding padding = ISO);
    static QByteArray ExpandKey(Aes level, Mode mode, const QByteArray &key);
    static QByteArray RemovePadding(const QByteArray &rawText, Padding padding);

    explicit QAESEncryption(Aes level, Mode mode, Padding padding = ISO);
    ~QAESEncryption() override = default;

    QByteArray encode(const QByteArray &rawText, const QByteArray &key,
                      const QByteArray &iv = QByteArray());
    QByteArray decode(const QByteArray &rawText, const QByteArray &key,
                      const QByteArray &iv = QByteArray());
    QByteArray removePadding(const QByteArray &rawText);
    QByteArray expandKey(const QByteArray &key);

private:
    QByteArray getPadding(int currSize, int alignment) const;
    void addRoundKey(quint8 round, const QByteArray &expKey);
    void subBytes();
    void shiftRows();
    void mixColumns();
    void invSubBytes();
    void invShiftRows();
    void invMixColumns();
    static QByteArray byteXor(const QByteArray &a, const QByteArray &b);
    QByteArray cipher(const QByteArray &expKey, const QByteArray &in);
    QByteArray invCipher(const QByteArray &expKey, const QByteArray &in);
    bool checkInputs(const QByteArray &iv) const;

    int m_nb = 4;
    int m_blocklen = 16;
    Aes m_level;
    Mode m_mode;
    int m_nk;
    int m_keyLen;
    int m_nr;
    int m_expandedKey;
    Padding m_padding;
    quint8 *m_state = nullptr;
};

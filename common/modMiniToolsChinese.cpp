// modMiniTools: pinyin initials, amounts in Chinese capitals and the texts
// beside the program.

#include "common/modCommon.h"
#include "common/modMiniTools.h"

#include "platform/value/ValueError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <array>
#include <cerrno>
#include <iconv.h>

namespace modMiniTools {

namespace {

// The GBK code of one character: 0..255 for a single byte, lead * 256 +
// trail for two, nothing when GBK cannot write it.
class GbkEncoder {
public:
    GbkEncoder() {
        m_cd = iconv_open("CP936", "UTF-16LE");
        if (m_cd == invalid()) m_cd = iconv_open("GBK", "UTF-16LE");
    }
    ~GbkEncoder() {
        if (m_cd != invalid()) iconv_close(m_cd);
    }
    GbkEncoder(const GbkEncoder&) = delete;
    GbkEncoder& operator=(const GbkEncoder&) = delete;

    std::optional<int> code(QStringView character) {
        if (m_cd == invalid()) return std::nullopt;
        std::array<char16_t, 2> in{};
        const qsizetype units = std::min<qsizetype>(character.size(), 2);
        for (qsizetype i = 0; i < units; ++i) in[static_cast<std::size_t>(i)] = character[i].unicode();
        char* inPtr = reinterpret_cast<char*>(in.data());
        std::size_t inLeft = static_cast<std::size_t>(units) * 2;
        std::array<unsigned char, 8> out{};
        char* outPtr = reinterpret_cast<char*>(out.data());
        std::size_t outLeft = out.size();
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        const std::size_t rc = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
        const std::size_t written = out.size() - outLeft;
        if (rc == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
        if (written == 1) return out[0];
        if (written == 2) return out[0] * 256 + out[1];
        return std::nullopt;
    }

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t m_cd;
};

struct InitialRange {
    char letter;
    const char* from;
    const char* to;
};

// First-level GB 2312 characters are ordered by pinyin; each row is the
// inclusive range of one initial (none start with I, U or V).
constexpr std::array<InitialRange, 23> kInitials{{
    {'A', "B0A1", "B0C4"}, {'B', "B0C5", "B2C0"}, {'C', "B2C1", "B4ED"}, {'D', "B4EE", "B6E9"},
    {'E', "B6EA", "B7A1"}, {'F', "B7A2", "B8C0"}, {'G', "B8C1", "B9FD"}, {'H', "B9FE", "BBF6"},
    {'J', "BBF7", "BFA5"}, {'K', "BFA6", "C0AB"}, {'L', "C0AC", "C2E7"}, {'M', "C2E8", "C4C2"},
    {'N', "C4C3", "C5B5"}, {'O', "C5B6", "C5BD"}, {'P', "C5BE", "C6D9"}, {'Q', "C6DA", "C8BA"},
    {'R', "C8BB", "C8F5"}, {'S', "C8F6", "CBF9"}, {'T', "CBFA", "CDD9"}, {'W', "CDDA", "CEF3"},
    {'X', "CEF4", "D1B8"}, {'Y', "D1B9", "D4D0"}, {'Z', "D4D1", "D7F9"},
}};

} // namespace

QString PinyinInitials(QString& text) {
    static thread_local GbkEncoder encoder;
    QString result;
    while (!text.isEmpty()) {
        // One character: a surrogate pair stays together.
        const qsizetype length = (text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate()) ? 2 : 1;
        const QString character = text.left(length);
        text.remove(0, length);

        const std::optional<int> code = encoder.code(character);
        // Characters GBK writes in one byte pass unchanged, and so does one
        // it cannot write at all (the system code page gave such a one a
        // single-byte "?", which passed it through the same way).
        if (!code || *code <= 255) {
            result += character;
            continue;
        }
        std::int16_t lead = static_cast<std::int16_t>(*code / 256);
        std::int16_t trail = static_cast<std::int16_t>(*code % 256);
        std::int16_t base = 16;
        const QString leadHex = ToHexDigits(lead, base);
        const QString hex = leadHex + ToHexDigits(trail, base);

        bool matched = false;
        for (const InitialRange& row : kInitials) {
            if (QLatin1String(row.from) <= hex && hex <= QLatin1String(row.to)) {
                result += QLatin1Char(row.letter);
                matched = true;
                break;
            }
        }
        if (!matched) result += hex;
    }
    return result;
}

QString ToHexDigits(std::int16_t& value, std::int16_t& base) {
    QString digits;
    std::int16_t quotient = 0;
    std::int16_t remainder = 0;
    do {
        DivMod(value, base, quotient, remainder);
        const QString digit = remainder < 10 ? QString::number(remainder) : QString(QChar(remainder + 55));
        digits.prepend(digit);
        value = quotient;
    } while (quotient != 0);
    return digits;
}

void DivMod(std::int16_t& dividend, std::int16_t& divisor, std::int16_t& quotient, std::int16_t& remainder) {
    if (divisor == 0) {
        modCommon::ShowMessage(QStringLiteral("非法除数"), 0);
        return;
    }
    quotient = static_cast<std::int16_t>(dividend / divisor);
    remainder = static_cast<std::int16_t>(dividend % divisor);
}

QString AmountInCapitals(qv::Currency amount) {
    // A negative amount has no capital form; refuse it plainly rather than
    // let a minus sign fail as a digit deep inside a printout.
    if (amount < qv::Currency())
        throw qv::ValueError(5, QStringLiteral("无效的过程调用或参数: 负数金额 %1 不能写成大写").arg(amount.toText()));

    static const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString kUnits = QStringLiteral("分角元拾佰仟万拾佰仟亿拾佰仟兆");
    // Whole fen; what lies below a fen is cut (the amount is not negative).
    const std::int64_t fen = amount.raw() / (qv::Currency::Scale / 100);
    const QString number = QString::number(fen);
    if (number.size() > 12) return QString();

    QString text;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const int digit = number[i].digitValue();
        const qsizetype position = number.size() - i;   // 1 is the fen
        text += kDigits[digit];
        text += kUnits[position - 1];
    }
    text += QStringLiteral("整");
    return text;
}

QString SignedAmountInCapitals(qv::Currency amount) {
    if (amount < qv::Currency()) return QStringLiteral("负") + AmountInCapitals(-amount);
    return AmountInCapitals(amount);
}

QString ReadProgramText(const QString& fileName) {
    QFile file(QDir(QCoreApplication::applicationDirPath()).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QByteArray bytes = file.readAll();
    // Written here in UTF-8 (a byte-order mark is skipped), or carried over
    // in the Chinese code page (GB18030 reads every GBK text).
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    QStringDecoder gb("GB18030");
    return gb.isValid() ? QString(gb.decode(bytes)) : QString();
}

} // namespace modMiniTools

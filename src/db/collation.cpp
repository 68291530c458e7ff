#include "db/collation.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <vector>

namespace db {

namespace {

// The order of names in lists: alphabetical in the user's language (English
// where none is set), so "Đà Nẵng" stands among the D's.
const QCollator& nameCollator()
{
    static const QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    return collator;
}

constexpr unsigned char asciiFolded(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

constexpr bool printableAscii(unsigned char c)
{
    return c >= 0x20 && c < 0x7f;
}

// Most names are plain ASCII, or differ first between two ASCII characters. For
// those the collator's answer is known in advance: it orders them by the rank of
// the first character that differs. The ranks are read from the collator itself,
// and the shortcut is used only when the collator orders every pair of ASCII
// characters that way (a language with letter pairs such as the Czech "ch" does
// not, and always takes the full comparison).
class AsciiOrder {
public:
    AsciiOrder()
    {
        std::vector<unsigned char> characters;
        for (unsigned char c = 0x20; c < 0x7f; ++c)
            if (asciiFolded(c) == c)
                characters.push_back(c);
        const QCollator& collator = nameCollator();
        const auto text = [](std::initializer_list<unsigned char> chars) {
            QString s;
            for (unsigned char c : chars)
                s += QLatin1Char(static_cast<char>(c));
            return s;
        };
        std::stable_sort(characters.begin(), characters.end(),
                         [&](unsigned char a, unsigned char b) { return collator.compare(text({a}), text({b})) < 0; });
        for (size_t i = 0; i < characters.size(); ++i)
            rank_[characters[i]] = static_cast<unsigned char>(i + 1);
        for (unsigned char c = 'A'; c <= 'Z'; ++c)
            rank_[c] = rank_[asciiFolded(c)];
        byRank_ = characters;
        followers_.assign(characters.size() * latinLetters, 0);

        // Every text of one or two characters, in the order the ranks give; the
        // collator must agree on each neighbouring pair, and so on all of them.
        std::vector<QString> texts;
        for (unsigned char a : characters) {
            texts.push_back(text({a}));
            for (unsigned char b : characters)
                texts.push_back(text({a, b}));
        }
        for (size_t i = 0; i + 1 < texts.size(); ++i)
            if (collator.compare(texts[i], texts[i + 1]) >= 0)
                return;
        usable_ = true;
    }

    // Sets the result and returns true when the shortcut decides.
    bool compare(const unsigned char* a, int lengthA, const unsigned char* b, int lengthB, int* result) const
    {
        const int shorter = std::min(lengthA, lengthB);
        int i = 0;
        while (i < shorter && asciiFolded(a[i]) == asciiFolded(b[i]))
            ++i;
        if (i == lengthA && i == lengthB) { // the same text but for the case of ASCII letters
            *result = 0;
            return true;
        }
        if (!usable_ || (i > 0 && a[i - 1] >= 0x80))
            return false;
        if (i == shorter) { // one text begins with the other
            const unsigned char next = i == lengthA ? b[i] : a[i];
            if (!printableAscii(next))
                return false;
            *result = i == lengthA ? -1 : 1;
            return true;
        }
        if (!printableAscii(a[i]) || !printableAscii(b[i]) || !plainAfter(a, lengthA, i) || !plainAfter(b, lengthB, i))
            return false;
        *result = rank_[a[i]] < rank_[b[i]] ? -1 : 1;
        return true;
    }

private:
    // Whether what follows the ASCII character at i leaves its place in the order
    // alone: nothing, another ASCII character, or a precomposed Latin letter that
    // the collator keeps after that character and before the next one (a combining
    // accent, or a letter that some language pairs with it, does not).
    bool plainAfter(const unsigned char* text, int length, int i) const
    {
        if (i + 1 >= length || text[i + 1] < 0x80)
            return true;
        char32_t next = 0;
        if ((text[i + 1] & 0xe0) == 0xc0 && i + 2 < length)
            next = (char32_t(text[i + 1] & 0x1f) << 6) | (text[i + 2] & 0x3f);
        else if ((text[i + 1] & 0xf0) == 0xe0 && i + 3 < length)
            next = (char32_t(text[i + 1] & 0x0f) << 12) | (char32_t(text[i + 2] & 0x3f) << 6) | (text[i + 3] & 0x3f);
        int letter = -1;
        if (next >= 0xc0 && next < 0x250)
            letter = static_cast<int>(next - 0xc0);
        else if (next >= 0x1e00 && next < 0x1f00)
            letter = static_cast<int>(next - 0x1e00 + (0x250 - 0xc0));
        if (letter < 0)
            return false;
        const unsigned char c = asciiFolded(text[i]);
        signed char& known = followers_[static_cast<size_t>(rank_[c] - 1) * latinLetters + static_cast<size_t>(letter)];
        if (known == 0) {
            const QCollator& collator = nameCollator();
            const QString single(QLatin1Char(static_cast<char>(c)));
            const QString pair = single + QChar(static_cast<char16_t>(next));
            const size_t rank = rank_[c];
            const bool afterIt = collator.compare(single, pair) < 0;
            const bool beforeNext = rank >= byRank_.size() ||
                collator.compare(pair, QString(QLatin1Char(static_cast<char>(byRank_[rank])))) < 0;
            known = afterIt && beforeNext ? 1 : -1;
        }
        return known > 0;
    }

    static constexpr size_t latinLetters = (0x250 - 0xc0) + 0x100;

    std::array<unsigned char, 128> rank_{};
    std::vector<unsigned char> byRank_;
    // Per ASCII character and Latin letter: 0 not yet asked, 1 plain, -1 not.
    mutable std::vector<signed char> followers_;
    bool usable_ = false;
};

const AsciiOrder& asciiOrder()
{
    static const AsciiOrder order;
    return order;
}

// The text in UTF-16 without allocating for names of usual length.
using Utf16 = QVarLengthArray<QChar, 256>;

QStringView decoded(const char* utf8, int length, Utf16& buffer)
{
    buffer.resize(length); // UTF-16 never needs more units than UTF-8 has bytes
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QChar* end = decoder.appendToBuffer(buffer.data(), QByteArrayView(utf8, length));
    return QStringView(buffer.data(), end - buffer.data());
}

int collate(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return compareNames(static_cast<const char*>(a), lengthA, static_cast<const char*>(b), lengthB);
}

} // namespace

int compareNames(const char* a, int lengthA, const char* b, int lengthB)
{
    int result = 0;
    if (asciiOrder().compare(reinterpret_cast<const unsigned char*>(a), lengthA,
                             reinterpret_cast<const unsigned char*>(b), lengthB, &result))
        return result;
    Utf16 bufferA;
    Utf16 bufferB;
    const QStringView left = decoded(a, lengthA, bufferA);
    const QStringView right = decoded(b, lengthB, bufferB);
    const int folded = left.compare(right, Qt::CaseInsensitive);
    if (folded == 0)
        return 0;
    const int alphabetical = nameCollator().compare(left, right);
    return alphabetical != 0 ? alphabetical : folded;
}

int installNameCollation(sqlite3* handle)
{
    // Registered for UTF-8, the encoding of the file, so it replaces the built-in one.
    return sqlite3_create_collation(handle, "NOCASE", SQLITE_UTF8, nullptr, collate);
}

} // namespace db

#include "db/collation.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

#include "db/letter_case.h"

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

// The characters the shortcut below knows: printable ASCII and the precomposed
// Latin letters (Latin-1, Extended-A and -B, Extended Additional, which holds
// the Vietnamese letters), each with a number of its own.
constexpr int asciiCount = 0x7f - 0x20;
constexpr int latinCount = (0x250 - 0xc0) + 0x100;
constexpr int knownCount = asciiCount + latinCount;

int knownIndex(char32_t c)
{
    if (c >= 0x20 && c < 0x7f)
        return static_cast<int>(asciiFolded(static_cast<unsigned char>(c)) - 0x20);
    if (c >= 0xc0 && c < 0x250)
        return asciiCount + static_cast<int>(c - 0xc0);
    if (c >= 0x1e00 && c < 0x1f00)
        return asciiCount + (0x250 - 0xc0) + static_cast<int>(c - 0x1e00);
    return -1;
}

char32_t knownCharacter(int index)
{
    if (index < asciiCount)
        return static_cast<char32_t>(0x20 + index);
    index -= asciiCount;
    return index < 0x250 - 0xc0 ? static_cast<char32_t>(0xc0 + index)
                                : static_cast<char32_t>(0x1e00 + index - (0x250 - 0xc0));
}

QString textOf(std::initializer_list<char32_t> characters)
{
    QString text;
    for (char32_t c : characters)
        text += QChar(static_cast<char16_t>(c));
    return text;
}

// One character of UTF-8 at i: its code point and the index after it, or false
// when the bytes are not one of the characters of up to three bytes.
bool decodeAt(const unsigned char* text, int length, int i, char32_t* c, int* next)
{
    const unsigned char lead = text[i];
    if (lead < 0x80) {
        *c = lead;
        *next = i + 1;
        return true;
    }
    const auto continuation = [&](int at) { return at < length && (text[at] & 0xc0) == 0x80; };
    if ((lead & 0xe0) == 0xc0 && continuation(i + 1)) {
        *c = (char32_t(lead & 0x1f) << 6) | (text[i + 1] & 0x3f);
        *next = i + 2;
        return true;
    }
    if ((lead & 0xf0) == 0xe0 && continuation(i + 1) && continuation(i + 2)) {
        *c = (char32_t(lead & 0x0f) << 12) | (char32_t(text[i + 1] & 0x3f) << 6) | (text[i + 2] & 0x3f);
        *next = i + 3;
        return true;
    }
    return false;
}

// Most names differ first at a letter, digit or sign of the Latin alphabets, and
// there the collator's answer depends only on those two characters' primary
// weights (the letter itself, not its accents or case). This keeps a number per
// character that orders those weights, read from the collator itself: even
// numbers for the ASCII characters, odd ones for letters whose weight lies
// between two of them. Two names are then ordered by the numbers of the first
// characters that differ, provided the numbers differ and the characters around
// them form no letter of their own (as "ch" does in Czech, or a combining
// accent after a letter). Whatever the shortcut cannot vouch for takes the full
// comparison.
class LatinOrder {
public:
    LatinOrder()
        : keys_(knownCount, 0)
        , independent_(static_cast<size_t>(knownCount) * knownCount, 0)
    {
        std::vector<unsigned char> characters;
        for (unsigned char c = 0x20; c < 0x7f; ++c)
            if (asciiFolded(c) == c)
                characters.push_back(c);
        const QCollator& collator = nameCollator();
        std::stable_sort(characters.begin(), characters.end(), [&](unsigned char a, unsigned char b) {
            return collator.compare(textOf({a}), textOf({b})) < 0;
        });
        for (size_t i = 0; i < characters.size(); ++i) {
            keys_[static_cast<size_t>(knownIndex(characters[i]))] = static_cast<short>(2 * (i + 1));
            byRank_.push_back(textOf({characters[i]}));
        }
        lowest_ = byRank_.front();
        highest_ = byRank_.back();

        // Every text of one or two ASCII characters, in the order the numbers
        // give; the collator must agree on each neighbouring pair.
        std::vector<QString> texts;
        for (unsigned char a : characters) {
            texts.push_back(textOf({a}));
            for (unsigned char b : characters)
                texts.push_back(textOf({a, b}));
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
        for (;;) {
            while (i < shorter && (a[i] == b[i] || asciiFolded(a[i]) == asciiFolded(b[i])))
                ++i;
            if (i == lengthA && i == lengthB) { // the same text but for letter case
                *result = 0;
                return true;
            }
            if (!usable_ || i == shorter || (a[i] < 0x80 && b[i] < 0x80) ||
                !skipCaseVariants(a, lengthA, b, lengthB, &i))
                break;
        }
        if (!usable_)
            return false;
        // Most often two ASCII characters differ between ASCII neighbours.
        const auto ascii = [](unsigned char c) { return c >= 0x20 && c < 0x7f; };
        if (i == 0 || a[i - 1] < 0x80) {
            if (i == shorter) {
                if (ascii(i == lengthA ? b[i] : a[i])) {
                    *result = i == lengthA ? -1 : 1;
                    return true;
                }
            } else if (ascii(a[i]) && ascii(b[i]) && (i + 1 >= lengthA || a[i + 1] < 0x80) &&
                       (i + 1 >= lengthB || b[i + 1] < 0x80)) {
                *result = keys_[asciiFolded(a[i]) - 0x20] < keys_[asciiFolded(b[i]) - 0x20] ? -1 : 1;
                return true;
            }
        }
        // Back to the start of the character that differs.
        while (i > 0 && (a[i] & 0xc0) == 0x80)
            --i;
        char32_t before = 0;
        if (i > 0) {
            int start = i - 1;
            while (start > 0 && (a[start] & 0xc0) == 0x80)
                --start;
            int end = 0;
            if (!decodeAt(a, lengthA, start, &before, &end) || end != i)
                return false;
        }
        if (i == lengthA || i == lengthB) { // one text begins with the other
            const unsigned char* longer = i == lengthA ? b : a;
            const int longerLength = i == lengthA ? lengthB : lengthA;
            char32_t c = 0;
            int next = 0;
            if (!decodeAt(longer, longerLength, i, &c, &next) || key(c) == 0 || (i > 0 && !apart(before, c)))
                return false;
            *result = i == lengthA ? -1 : 1;
            return true;
        }
        char32_t left = 0;
        char32_t right = 0;
        int afterLeft = 0;
        int afterRight = 0;
        if (!decodeAt(a, lengthA, i, &left, &afterLeft) || !decodeAt(b, lengthB, i, &right, &afterRight))
            return false;
        const int keyLeft = key(left);
        const int keyRight = key(right);
        if (keyLeft == 0 || keyRight == 0 || keyLeft == keyRight)
            return false;
        if (i > 0 && (!apart(before, left) || !apart(before, right)))
            return false;
        if (!followedApart(a, lengthA, left, afterLeft) || !followedApart(b, lengthB, right, afterRight))
            return false;
        *result = keyLeft < keyRight ? -1 : 1;
        return true;
    }

private:
    // Steps over a letter that differs only in case from the other text's (Ọ and
    // ọ), when it is one.
    bool skipCaseVariants(const unsigned char* a, int lengthA, const unsigned char* b, int lengthB, int* i) const
    {
        int start = *i;
        while (start > 0 && (a[start] & 0xc0) == 0x80)
            --start;
        if (start >= lengthA || start >= lengthB)
            return false;
        char32_t left = 0;
        char32_t right = 0;
        int afterLeft = 0;
        int afterRight = 0;
        if (!decodeAt(a, lengthA, start, &left, &afterLeft) || !decodeAt(b, lengthB, start, &right, &afterRight) ||
            afterLeft != afterRight || left < 0x80 || QChar::toCaseFolded(left) != QChar::toCaseFolded(right))
            return false;
        *i = afterLeft;
        return true;
    }

    // The number of a character, 0 when the shortcut cannot use it.
    int key(char32_t c) const
    {
        const int index = knownIndex(c);
        if (index < 0)
            return 0;
        short& known = keys_[static_cast<size_t>(index)];
        if (known == 0)
            known = static_cast<short>(latinKey(c));
        return known > 0 ? known : 0;
    }

    int latinKey(char32_t c) const
    {
        const QCollator& collator = nameCollator();
        const QString letter = textOf({c});
        // The ASCII weights below the letter's: followed by the lowest weight, it
        // still sorts after them followed by the highest.
        const auto above = [&](const QString& ascii) {
            return collator.compare(letter + lowest_, ascii + highest_) > 0;
        };
        size_t below = 0;
        while (below < byRank_.size() && above(byRank_[below]))
            ++below;
        for (size_t rank = below; rank < byRank_.size(); ++rank)
            if (above(byRank_[rank]))
                return -1;
        if (below < byRank_.size() && collator.compare(letter + highest_, byRank_[below] + lowest_) > 0) {
            // The same weight as an ASCII character (â as a, Đ as d): its accents and
            // case only count when the weights of the whole texts are equal. A pair
            // of weights (æ as a and e) is not that.
            if (collator.compare(letter + lowest_, byRank_[below] + lowest_ + lowest_) < 0)
                return key(byRank_[below].at(0).unicode());
            return -1;
        }
        // A weight of its own between two ASCII ones; not a pair of weights that
        // begins with an ASCII one (ǆ is d and ž).
        if (below > 0 && collator.compare(letter, byRank_[below - 1] + highest_ + highest_ + highest_ + highest_) <= 0)
            return -1;
        return static_cast<int>(2 * below + 1);
    }

    // Whether the second character keeps to itself after the first: the pair
    // sorts after the first character alone and before the next ASCII weight.
    bool apart(char32_t first, char32_t second) const
    {
        const int firstIndex = knownIndex(first);
        const int secondIndex = knownIndex(second);
        if (firstIndex < 0 || secondIndex < 0)
            return false;
        signed char& known = independent_[static_cast<size_t>(firstIndex) * knownCount + secondIndex];
        if (known == 0) {
            const int firstKey = key(first);
            const QCollator& collator = nameCollator();
            const QString alone = textOf({knownCharacter(firstIndex)});
            const QString pair = alone + textOf({knownCharacter(secondIndex)});
            const size_t next = static_cast<size_t>(firstKey / 2);
            const bool ok = firstKey > 0 && key(second) > 0 && collator.compare(alone, pair) < 0 &&
                (next >= byRank_.size() || collator.compare(pair, byRank_[next]) < 0);
            known = ok ? 1 : -1;
        }
        return known > 0;
    }

    bool followedApart(const unsigned char* text, int length, char32_t c, int after) const
    {
        if (after >= length)
            return true;
        char32_t next = 0;
        int end = 0;
        return decodeAt(text, length, after, &next, &end) && apart(c, next);
    }

    mutable std::vector<short> keys_; // 0 not asked yet, -1 not usable
    mutable std::vector<signed char> independent_; // 0 not asked yet, 1 apart, -1 not
    std::vector<QString> byRank_;
    QString lowest_;
    QString highest_;
    bool usable_ = false;
};

const LatinOrder& latinOrder()
{
    static const LatinOrder order;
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
    if (latinOrder().compare(reinterpret_cast<const unsigned char*>(a), lengthA,
                             reinterpret_cast<const unsigned char*>(b), lengthB, &result))
        return result;
    Utf16 bufferA;
    Utf16 bufferB;
    const QStringView left = decoded(a, lengthA, bufferA);
    const QStringView right = decoded(b, lengthB, bufferB);
    const int folded = compareLetterCase(left, right);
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

#pragma once

#include <QVariant>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The values of a grid's rows, column by column in flat storage: whole numbers
// and decimals as they are, texts as UTF-8 bytes in one block, made into a
// QString only when a cell is asked for. A long list so holds no string and no
// allocation per cell or per row. Any other value is kept as it is given.
class CellTable {
public:
    CellTable() = default;
    explicit CellTable(int columns);
    // Rows of any length; a cell past a row's end has no value (an invalid QVariant).
    static CellTable fromRows(std::vector<std::vector<QVariant>> rows);

    int rowCount() const { return rows_; }
    int columnCount() const { return static_cast<int>(columns_.size()); }

    // A read fills the table a row at a time, each column of the row in turn
    // from the first.
    void appendNull(int column);
    void appendInteger(int column, qint64 value);
    void appendReal(int column, double value);
    void appendText(int column, const char* utf8, qsizetype size);
    void appendValue(int column, const QVariant& value);

    // A null text for a null field (as a read gives it), a QString for a text.
    QVariant value(int row, int column) const;
    bool isNull(int row, int column) const;
    // A column past the table's columns is added; a row outside its rows: nothing.
    void setValue(int row, int column, const QVariant& value);

    // Takes the last column out: the keys behind the rows, read after the
    // columns a grid shows.
    std::vector<QVariant> takeLastColumn();

private:
    enum class Kind : std::uint8_t { Missing, Null, Integer, Real, Text, Other };
    struct Cell {
        Kind kind = Kind::Missing;
        std::int32_t size = 0; // of a text, in bytes
        union {
            qint64 integer = 0;
            double real;
            qint64 offset; // of a text in bytes_
            qint64 other; // position in others_
        };
    };

    QVariant valueOf(const Cell& cell) const;
    void append(int column, const Cell& cell);
    Cell otherCell(const QVariant& value);

    std::vector<std::vector<Cell>> columns_;
    std::string bytes_;
    std::vector<QVariant> others_;
    int rows_ = 0;
};

} // namespace platform

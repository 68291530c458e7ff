/*
 * Creates a database and fills it with invented rows in the amounts a Programme gives.
 * generateDatabase sets up the file and its connection, then fill writes the tables through one
 * Writer and draws its values from one Random. Ids are counted up from 1 and the tables that
 * others refer to are filled first, so later rows can pick an id or a kept name that is known to
 * exist. Since all draws share one sequence, adding or removing a draw changes the values that
 * follow it.
 */
#include "generator.h"

#include <QDate>
#include <QElapsedTimer>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "db/collation.h"
#include "db/setup.h"
#include "platform/failure.h"

namespace bench {

Programme fullProgramme()
{
    // 217 gears of 151 methods: 32767 methods, as many as ports, species and operations.
    return {10, 32767, 10000, 217, 151, 100, 32767, 32767, 2016, 10, 2, 3, 2, 8, 30};
}

Programme smallProgramme()
{
    return {2, 3, 5, 2, 2, 2, 6, 10, 2025, 1, 1, 2, 1, 3, 2};
}

Programme compositionProgramme(bool small)
{
    Programme programme = small ? Programme{1, 3, 5, 2, 2, 2, 60, 12, 2025, 1, 2, 8, 0, 0, 0}
                                : Programme{1, 300, 5000, 40, 5, 100, 1500, 32767, 2016, 10, 2, 8, 0, 0, 0};
    // With both settings each operation gets the same number of composition rows: 12 single
    // species and two extra groups of 8 make 12 + 2 * 8 = 28.
    programme.singleSpecies = 12;
    programme.everyExtraGroup = true;
    return programme;
}

// generateDatabase creates the database with this password, so a login to a generated database has
// to use it.
QString generatedPassword()
{
    return QStringLiteral("korvane-bench");
}

namespace {

// splitmix64: the same numbers on every machine for the same seed.
class Random {
public:
    explicit Random(quint64 seed)
        : state_(seed)
    {
    }
    // The state moves on by a fixed step and the result is mixed from a copy of it. Unsigned
    // overflow wraps around, which the arithmetic relies on.
    quint64 next()
    {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must be above zero, since it is the divisor.
    int below(int n) { return static_cast<int>(next() % static_cast<quint64>(n)); }
    // Both ends are included: between(92, 125) is 92 plus one of 0 to 33.
    int between(int low, int high) { return low + below(high - low + 1); }
    double real(double low, double high)
    {
        // The upper 53 bits, as many as a double holds exactly, are divided by 2 to the power of
        // 53, which gives a fraction from 0 to just below 1.
        return low + (high - low) * (static_cast<double>(next() >> 11) / 9007199254740992.0);
    }
    // The list must not be empty, and the reference is good only as long as the list is unchanged.
    template <typename T> const T& pick(const std::vector<T>& from)
    {
        return from[static_cast<size_t>(below(static_cast<int>(from.size())))];
    }

private:
    quint64 state_;
};

// Names as enumerators type them: ASCII and Vietnamese with its letters and accents.
const QStringList stateNames{"Kiên Giang",      "Đà Nẵng",    "Cà Mau",  "Bình Định", "Khánh Hòa",
                             "Ba Ria Vung Tau", "Quảng Ngãi", "Ben Tre", "Sóc Trăng", "Phú Yên"};
const QStringList portWords{"Rach Gia",   "Ha Tien",  "Song Doc", "Thọ Quang", "Hòn Rớ",   "Cửa Hội",
                            "Phan Thiết", "Quy Nhơn", "Tac Cau",  "Cat Lo",    "Vũng Tàu", "My Tho"};
const QStringList vesselWords{"Thanh Dat", "Biển Xanh", "Hai Long",  "Ngọc Anh",  "Sông Hàn", "Tien Phat",
                              "Hoang Sa",  "Đại Dương", "Phuoc Loc", "Minh Châu", "Kim Long", "Tân Thành"};
const QStringList gearWords{"Trawl",    "Gill net", "Purse seine",   "Long line",
                            "Lift net", "Trap",     "Hook and line", "Push net"};
const QStringList syllables{"ra", "sto", "lu",   "mi", "cen", "thra", "pe",   "go",  "dae", "bi",
                            "nu", "ta",  "chro", "ly", "sar", "scom", "bero", "dus", "pla", "tyc"};
const QStringList interviewers{"Trần Văn Bảo", "Nguyen Thi Hoa", "Lê Minh", "Pham Van Tuan"};
const char* const fishingTimes[] = {"Day", "Night", "Day and Night"};
const char* const sexes[] = {"Male", "Female", "Juvenile", "None"};

// Owns the statements it prepares but not the connection, so it has to be destroyed before the
// connection is closed. In fill this holds on an exception too, because the Writer is a local
// there.
class Writer {
public:
    explicit Writer(sqlite3* handle)
        : handle_(handle)
    {
    }
    ~Writer()
    {
        for (sqlite3_stmt* statement : statements_)
            sqlite3_finalize(statement);
    }

    void exec(const char* sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(handle_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // The text is copied before SQLite's buffer is freed, as the exception outlives the
            // buffer.
            const QString message = QString::fromUtf8(error ? error : "unknown error");
            sqlite3_free(error);
            throw platform::Failure(QStringLiteral("The generated rows could not be written."), message);
        }
    }

    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle_, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw platform::Failure(QStringLiteral("The generator's statement is wrong."),
                                    QString::fromUtf8(sqlite3_errmsg(handle_)));
        // The Writer finalizes the statement in its destructor; callers only borrow it.
        statements_.push_back(statement);
        return statement;
    }

    // Binds the values in order and runs the insert.
    template <typename... Values> void insert(sqlite3_stmt* statement, const Values&... values)
    {
        // The comma fold runs from left to right, so the first value goes to parameter 1, the next
        // to 2 and so on; the type of each value selects the bind overload.
        int index = 0;
        (bind(statement, ++index, values), ...);
        if (sqlite3_step(statement) != SQLITE_DONE)
            throw platform::Failure(QStringLiteral("A generated row could not be written."),
                                    QString::fromUtf8(sqlite3_errmsg(handle_)));
        // The reset makes the statement ready for the next row but keeps its bindings. Each call
        // must therefore pass a value for every parameter, or the previous row's value would be
        // written again.
        sqlite3_reset(statement);
    }

private:
    static void bind(sqlite3_stmt* s, int i, int value) { sqlite3_bind_int(s, i, value); }
    static void bind(sqlite3_stmt* s, int i, double value) { sqlite3_bind_double(s, i, value); }
    static void bind(sqlite3_stmt* s, int i, const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        // SQLite has to take a copy, because the UTF-8 buffer ends with this function. A null
        // QString is stored as empty text, not as SQL NULL.
        sqlite3_bind_text(s, i, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    // No copy is taken here, so the characters must outlive the insert; literals and the constant
    // arrays above do.
    static void bind(sqlite3_stmt* s, int i, const char* value) { sqlite3_bind_text(s, i, value, -1, SQLITE_STATIC); }

    sqlite3* handle_;
    std::vector<sqlite3_stmt*> statements_;
};

// Joins random syllables and raises the first letter: "ra", "sto" and "lu" give "Rastolu". At
// least one part is needed, since the first character is accessed.
QString word(Random& random, int parts)
{
    QString text;
    for (int i = 0; i < parts; ++i)
        text += syllables[random.below(static_cast<int>(syllables.size()))];
    text[0] = text[0].toUpper();
    return text;
}

// Pads with zeros to a minimum width: "Trawl" with 7 and 2 digits gives "Trawl 07", while 123
// stays "Trawl 123". The number keeps names apart when the same base is drawn twice.
QString numbered(const QString& base, int number, int digits)
{
    return QStringLiteral("%1 %2").arg(base).arg(number, digits, 10, QLatin1Char('0'));
}

// Expects a connection to a newly created database, because ids start at 1. The rows are written
// in one transaction, so an exception on the way leaves none of them after the connection is
// closed.
void fill(sqlite3* handle, const Programme& p, quint64 seed)
{
    Random random(seed);
    Writer writer(handle);
    // A single transaction spares a commit per row, and IMMEDIATE takes the write lock now instead
    // of at the first insert.
    writer.exec("BEGIN IMMEDIATE");

    sqlite3_stmt* state = writer.prepare("insert into state values (?, ?)");
    for (int id = 1; id <= p.states; ++id)
        writer.insert(state, id, stateNames[(id - 1) % stateNames.size()]);

    sqlite3_stmt* port = writer.prepare("insert into samplingport values (?, ?, ?)");
    // Ports are dealt out to the states in turn: with 10 states, port 10 goes to state 10 and port
    // 11 to state 1 again.
    for (int id = 1; id <= p.ports; ++id)
        writer.insert(port, id, numbered(portWords[random.below(static_cast<int>(portWords.size()))], id, 3),
                      (id - 1) % p.states + 1);

    sqlite3_stmt* gear = writer.prepare("insert into Fishing_gear values (?, ?)");
    sqlite3_stmt* method = writer.prepare("insert into Fishing_method values (?, ?, ?)");
    int methods = 0;
    for (int id = 1; id <= p.gears; ++id) {
        writer.insert(gear, id, numbered(gearWords[(id - 1) % gearWords.size()], id, 2));
        for (int m = 1; m <= p.methodsPerGear; ++m) {
            // Method ids run on across the gears: with 151 methods per gear, the first method of
            // gear 2 has id 152. The final count is the upper limit for the method drawn by each
            // operation.
            ++methods;
            writer.insert(method, methods, QStringLiteral("Method %1 of gear %2").arg(m).arg(id), id);
        }
    }

    sqlite3_stmt* vessel = writer.prepare("insert into vessel values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    std::vector<QString> vesselNames;
    vesselNames.reserve(static_cast<size_t>(p.vessels));
    for (int n = 1; n <= p.vessels; ++n) {
        const QString name = numbered(vesselWords[random.below(static_cast<int>(vesselWords.size()))], n, 5);
        // Operations refer to a vessel by its name, so the names are kept for the draw further
        // down.
        vesselNames.push_back(name);
        // The state is drawn straight from the name list, so states must lie between 1 and the
        // list's 10 entries. The last three numbers are bound as text.
        writer.insert(vessel, name, QStringLiteral("KG-%1").arg(90000 + n), stateNames[random.below(p.states)],
                      random.below(2) ? "In Board" : "Out Board", random.real(20, 800), random.real(5, 150),
                      random.real(8, 30), random.between(1, p.gears), QString::number(random.between(1, 10)),
                      QString::number(random.between(100, 3000)), QString::number(random.between(5, 60)));
    }

    sqlite3_stmt* area = writer.prepare("insert into fishing_area (aname, describ) values (?, ?)");
    std::vector<QString> areaNames;
    for (int n = 0; n < p.areas; ++n) {
        // Ten areas share a letter: 0 gives A01, 9 gives A10 and 10 gives B01.
        const QString name = QStringLiteral("%1%2").arg(QChar(u'A' + n / 10)).arg(n % 10 + 1, 2, 10, QLatin1Char('0'));
        areaNames.push_back(name);
        writer.insert(area, name, QStringLiteral("Fishing ground %1, vùng biển %2").arg(name).arg(n % 7 + 1));
    }

    sqlite3_stmt* fish = writer.prepare(
        "insert into fish (fishno, family, genus, fishname, common_name, classinterval) values (?, ?, ?, ?, ?, ?)");
    // About two species in three get a class interval of 1.0, the others 0.5.
    for (int id = 1; id <= p.species; ++id)
        writer.insert(fish, id, word(random, 3) + QStringLiteral("idae"), word(random, 2), word(random, 3).toLower(),
                      numbered(QStringLiteral("Cá"), id, 4), random.below(3) ? 1.0 : 0.5);

    sqlite3_stmt* operation =
        writer.prepare("insert into fishoperation values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* group = writer.prepare("insert into group_main values (?, ?, ?, ?)");
    sqlite3_stmt* composition = writer.prepare("insert into group_composition values (?, ?, ?, ?, ?)");
    sqlite3_stmt* length = writer.prepare("insert into length values (?, ?, ?)");
    sqlite3_stmt* lengthClass = writer.prepare("insert into length_detail values (?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* gonad = writer.prepare("insert into gonad values (?, ?, ?)");
    sqlite3_stmt* fishDetail =
        writer.prepare("insert into gonad_detail (optid, spid, samplingno, tl, bl, fl, sl, bw, sex, stage, gw, gsi) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

    const QDate first(p.firstYear, 1, 1);
    // The end date is the first day after the period, so the offset drawn below stays inside it:
    // one year from 2025 gives 365 days, offsets 0 to 364, and the last is 31 December.
    const int days = static_cast<int>(first.daysTo(QDate(p.firstYear + p.years, 1, 1)));
    std::vector<int> speciesOfOperation;
    for (int id = 1; id <= p.operations; ++id) {
        // About one operation in five gets 0 here, and the value written after it is then 0 as
        // well.
        const int lon = random.below(5) ? random.between(92, 125) : 0;
        writer.insert(operation, id, random.between(1, p.ports), interviewers[random.below(interviewers.size())],
                      first.addDays(random.below(days)).toString(Qt::ISODate), random.between(1, methods),
                      random.between(0, 25), random.between(0, 60), lon, lon ? random.between(0, 60) : 0,
                      random.real(5, 200), random.real(1, 100), fishingTimes[random.below(3)], random.between(1, 10),
                      random.between(1, 20), random.real(50, 5000),
                      random.below(4) ? QString() : QStringLiteral("Ghi chú: it's catch no. %1").arg(id),
                      random.pick(vesselNames), random.pick(areaNames));

        // Distinct species for the operation's composition.
        speciesOfOperation.clear();
        // The number is drawn even when everyExtraGroup sets it aside, so the flag does not change
        // how many draws are made at this point.
        const int extraGroups = random.between(0, p.extraGroups);
        // Group 1 is present in every operation; with two extra groups allowed the count is 1 to
        // 3, or 3 each time when everyExtraGroup is set.
        const int groups = 1 + (p.everyExtraGroup ? p.extraGroups : extraGroups);
        const int singles = p.singleSpecies > 0 ? p.singleSpecies : p.speciesPerGroup;
        // Draws again whenever a species is already in the list. The programme must have at least
        // as many species as the list needs, here singles plus those of the extra groups, or the
        // loop would not end.
        while (static_cast<int>(speciesOfOperation.size()) < singles + (groups - 1) * p.speciesPerGroup) {
            const int species = random.between(1, p.species);
            if (std::find(speciesOfOperation.begin(), speciesOfOperation.end(), species) == speciesOfOperation.end())
                speciesOfOperation.push_back(species);
        }
        // This index runs on through all groups and is not reset, so a species occurs once at most
        // in an operation.
        size_t nextSpecies = 0;
        for (int g = 1; g <= groups; ++g) {
            double sum = 0;
            for (int s = 0; s < (g == 1 ? singles : p.speciesPerGroup); ++s) {
                const double weight = random.real(0.5, 40);
                sum += weight;
                // In group 1 the raised weight equals the weight, in the others it is 1.5 times as
                // much. The group's total below uses the same factor to agree with its rows:
                // weights 10 and 20 are raised to 15 and 30, and 30 * 1.5 is 45.
                const double raised = g == 1 ? weight : weight * 1.5;
                writer.insert(composition, id, speciesOfOperation[nextSpecies++], g, weight, raised);
            }
            writer.insert(group, g, id, g == 1 ? QStringLiteral("Single species") : QStringLiteral("Group %1").arg(g),
                          g == 1 ? sum : sum * 1.5);
        }
        // Samples are taken from the front of the list, starting with the species of group 1, and
        // end early if the list is shorter.
        for (int l = 0; l < p.lengthSamples && l < static_cast<int>(speciesOfOperation.size()); ++l) {
            const int species = speciesOfOperation[static_cast<size_t>(l)];
            writer.insert(length, id, species, random.real(1, 10));
            double lower = random.between(5, 20);
            // The classes join without gaps: from 5 the first is 5 to 6 with middle 5.5, the next
            // 6 to 7.
            for (int c = 0; c < p.lengthClasses; ++c, lower += 1)
                writer.insert(lengthClass, id, species, lower, lower + 1, lower + 0.5, random.between(1, 40));
        }
        // The last species drawn is used, so the list must hold at least one. The gonad row is
        // written even if the programme asks for no fish in it.
        const int species = speciesOfOperation.back();
        writer.insert(gonad, id, species, random.real(1, 5));
        for (int f = 1; f <= p.gonadFish; ++f) {
            const double tl = random.real(100, 400);
            const double bw = random.real(50, 900);
            const double gw = random.real(0.5, 40);
            // The last value is gw as a percentage of bw: 20 of 400 gives 5. bw is at least 50, so
            // the division is defined.
            writer.insert(fishDetail, id, species, f, tl, tl * 0.9, tl * 0.95, tl * 0.85, bw, sexes[random.below(4)],
                          random.between(0, 5), gw, gw / bw * 100);
        }
    }
    writer.exec("COMMIT");
    // A database in use has statistics: the program's connections keep them up
    // to date with PRAGMA optimize when they close.
    writer.exec("ANALYZE");
    // This has to follow the commit, as a checkpoint cannot run inside the connection's own write
    // transaction. It moves a write-ahead log into the database file and empties the log.
    writer.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

} // namespace

// Returns 0 on success and 1 after printing the reason to stderr. Only platform::Failure is turned
// into a result; other exceptions reach the caller.
int generateDatabase(const QString& path, const Programme& programme, quint64 seed)
{
    QElapsedTimer timer;
    timer.start();
    try {
        // The file must exist before the open below, which does not ask SQLite to create one.
        db::createDatabase(path, generatedPassword());
        sqlite3* handle = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "korvane-bench: %s\n", sqlite3_errmsg(handle));
            // SQLite can hand out a handle even when opening fails, so it is closed here, after
            // its message has been read.
            sqlite3_close(handle);
            return 1;
        }
        // The collation is registered on this connection before fill writes to a column or index
        // that may sort by it.
        db::installNameCollation(handle);
        try {
            fill(handle, programme, seed);
        } catch (...) {
            // The Writer is already gone at this point, and closing without a commit rolls the
            // rows back. The exception then goes on to the outer handler.
            sqlite3_close_v2(handle);
            throw;
        }
        sqlite3_close_v2(handle);
    } catch (const platform::Failure& failure) {
        std::fprintf(stderr, "korvane-bench: %s\n", failure.what());
        return 1;
    }
    std::printf("Generated %s in %.1f s (%d operations).\n", qPrintable(path), timer.elapsed() / 1000.0,
                programme.operations);
    return 0;
}

} // namespace bench

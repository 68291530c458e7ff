#include "db/compensated_sum.h"

#include <sqlite3.h>

#include <cmath>

namespace db {

namespace {

struct Sum {
    double total = 0;
    double compensation = 0; // the low-order part the total has lost
    sqlite3_int64 whole = 0; // the exact sum while every value is an integer
    bool onlyIntegers = true;
    bool any = false;
};

void addReal(Sum& sum, double value)
{
    const double total = sum.total + value;
    // Neumaier: whichever term is the smaller in size loses digits.
    if (std::fabs(sum.total) >= std::fabs(value))
        sum.compensation += (sum.total - total) + value;
    else
        sum.compensation += (value - total) + sum.total;
    sum.total = total;
}

void step(sqlite3_context* context, int, sqlite3_value** values)
{
    const int type = sqlite3_value_numeric_type(values[0]);
    if (type == SQLITE_NULL)
        return;
    auto* sum = static_cast<Sum*>(sqlite3_aggregate_context(context, sizeof(Sum)));
    if (!sum)
        return sqlite3_result_error_nomem(context);
    if (!sum->any) {
        *sum = Sum();
        sum->any = true;
    }
    if (type == SQLITE_INTEGER && sum->onlyIntegers) {
        sqlite3_int64 whole = 0;
        if (!__builtin_add_overflow(sum->whole, sqlite3_value_int64(values[0]), &whole)) {
            sum->whole = whole;
            return;
        }
        // Too large for an integer: go on in reals.
    }
    if (sum->onlyIntegers) {
        sum->onlyIntegers = false;
        addReal(*sum, static_cast<double>(sum->whole));
    }
    addReal(*sum, sqlite3_value_double(values[0]));
}

void final(sqlite3_context* context)
{
    const auto* sum = static_cast<Sum*>(sqlite3_aggregate_context(context, 0));
    if (!sum || !sum->any)
        sqlite3_result_null(context);
    else if (sum->onlyIntegers)
        sqlite3_result_int64(context, sum->whole);
    else
        sqlite3_result_double(context, sum->total + sum->compensation);
}

} // namespace

int installCompensatedSum(sqlite3* handle)
{
    return sqlite3_create_function(handle, "exactsum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, step,
                                   final);
}

} // namespace db

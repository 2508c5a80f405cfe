/*
 * Writes the figures of the numbers checked so far as CSV text, matching the lists by index with
 * first() + i, so a partly checked interval gives a shorter table.
 */
#include "interval_table.h"

#include "grouped_number.h"

namespace lesson {

inductive::Text IntervalCsv(const IntervalCheck& interval)
{
    inductive::Text csv = "\xEF\xBB\xBF"
                          "число;стъпки;най-голяма стойност;стъпка на падане\r\n";
    for (int i = 0; i < interval.checked(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        const int fall = interval.fallSteps()[at];
        // Values go out ungrouped, without no-break spaces: 3 under the tripling rule gives
        // "3;7;16;6".
        csv += inductive::LongToText(interval.first() + i) + ";" + inductive::LongToText(interval.steps()[at]) + ";" +
               inductive::DoubleToText(interval.peaks()[at]) + ";" + (fall > 0 ? inductive::LongToText(fall) : "") +
               "\r\n";
    }
    return csv;
}

inductive::Text IntervalCsvName(const IntervalCheck& interval)
{
    return "interval-" + inductive::LongToText(interval.first()) + "-" + inductive::LongToText(interval.last()) +
           (interval.rule() == inductive::kRuleAddOne ? "-n+1" : "-3n+1") + ".csv";
}

}  // namespace lesson

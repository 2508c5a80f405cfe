#pragma once

// The interval's figures as a file that a spreadsheet opens in columns: a
// row a number, in Bulgarian Excel's and LibreOffice's own form.

#include "interval_check.h"

namespace lesson {

// UTF-8 with a byte order mark, so that a spreadsheet reads the Cyrillic
// header as UTF-8; ";" between the fields, as where the decimal comma is
// the custom; CR LF after every row. A header row, then each number checked:
// the number, its steps, its highest value, its fall step (empty where it
// did not fall below itself).
inductive::Text IntervalCsv(const IntervalCheck& interval);

// The file's name: "interval-2-2002-3n+1.csv".
inductive::Text IntervalCsvName(const IntervalCheck& interval);

}  // namespace lesson

// The record-class pattern on small tables: loads, conversions, moves at
// either end, find, filter, sort, paging, and the results of Save.
#include "tests/records/RecordFixture.h"

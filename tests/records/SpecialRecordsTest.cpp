#include "tests/records/RecordFixture.h"

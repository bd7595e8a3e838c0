// Ends a death test's child with its own test's result: a child reports none
// of its failures itself, so they are written where the parent shows them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void ExitWithThisTestsResult() {
    const ::testing::TestResult* result =
        ::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i) {
        const ::testing::TestPartResult& part = result->GetTestPartResult(i);
        if (part.failed())
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?",
                         part.line_number(), part.message());
    }
    std::fflush(stderr);
    std::_Exit(result->Failed() ? 1 : 0);
}

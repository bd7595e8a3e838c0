// Large zeroed blocks taken straight from the system.
//
// Contract: ReservePages answers a block of size bytes that reads as zeros
// and is committed as it is touched, or null when the system refuses it.
// CommitPages asks the system, as far as it can, to commit a range now, so
// that filling it takes no page faults one by one; it may do nothing.
// ReleasePages gives a block back whole; any thread may call it. PageSize is
// the system's page size in bytes.
#pragma once

#include <cstddef>

void* ReservePages(std::size_t size);
void CommitPages(void* from, std::size_t length);
void ReleasePages(void* block, std::size_t size);
std::size_t PageSize();

// The most memory the test process has held in RAM so far, in KiB: what a
// step committed shows as growth across it.
#pragma once

long PeakResidentKiB();

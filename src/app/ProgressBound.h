#pragma once
// The largest number of rows between two progress updates of a run.
namespace pentra {

int MaxProgressUpdateInterval();
void SetMaxProgressUpdateInterval(int rows);

}  // namespace pentra

#pragma once
// Synchronizing two folders of many files that are already alike: the two
// listings against the decision that nothing is to be copied.

#include <string>

namespace tandrel::bench {

class FolderActing;
class OrderLogReader;

// The decision of both passes must take less than this beyond the listings.
constexpr double SyncDecisionGoal = 0.5;

// `runs` synchronizations of `folder` (a Windows path on both sides) that
// each hold `files` files; prints them. False when one failed, found work
// to do, or the decision missed its goal.
bool measureSync(FolderActing& acting, OrderLogReader& log, const std::string& folder, int files,
                 int runs);

}  // namespace tandrel::bench

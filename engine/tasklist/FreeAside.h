#pragma once
// Freeing what holds files open, on a thread nobody joins: a close on a share that stopped answering waits
// for as long as the share does.
#include <functional>

/// Runs AFree (freeing tasks taken out of a list, opened inputs no task takes) on a thread of its own that
/// nobody joins, so that the caller, the user-interface thread above all, never waits for a close. Without
/// a thread for it, AFree runs here.
void FreeAside(std::function<void()> AFree);
/// Frees handed to FreeAside, by anyone, that have not returned yet: a program that ends with some does
/// not wait for them.
int FreesAside();
/// Waits until no free handed to FreeAside is under way, serving hand-overs on the user-interface thread
/// meanwhile (a free may hand a preview window's end over to it).
void WaitForFreesAside();

#pragma once

#include <vector>

class GC;

// The operations of the panels that take no argument, by panel class and name. The
// buttons of the user interface are wired through this table (a button runs the push
// operation its name gives), and so are the scripts' push commands.
struct PanelOperation {
    const char* panelClass;  // "SelectLevelPanelScript"
    const char* name;        // "pushStartButton"
    void (*run)(GC& gc);
};

const std::vector<PanelOperation>& panelOperations();
// The operation, or null when the panel has none of that name.
const PanelOperation* findPanelOperation(const char* panelClass, const char* name);

// CentreColumn: the centre of a debugger workspace's docking manager, a container of rows
// from top to bottom that takes all the room the docked windows leave.
#pragma once

class AlignSizer;
class DockManager;

// The rows' sizer; the container belongs to the docking manager.
AlignSizer* AddCentreColumn(DockManager& docks);

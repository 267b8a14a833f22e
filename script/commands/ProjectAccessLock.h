// ProjectAccessLock: the lock between the thread that changes the open project (command
// strings, undo and redo, change deliveries, loads) and worker threads that read it. Write
// scopes nest on their thread; a read scope is held by a worker around each object it reads.
#pragma once

class ProjectWriteScope {
public:
    ProjectWriteScope();
    ~ProjectWriteScope();
    ProjectWriteScope(const ProjectWriteScope&) = delete;
    ProjectWriteScope& operator=(const ProjectWriteScope&) = delete;
};

class ProjectReadScope {
public:
    ProjectReadScope();
    ~ProjectReadScope();
    ProjectReadScope(const ProjectReadScope&) = delete;
    ProjectReadScope& operator=(const ProjectReadScope&) = delete;
};

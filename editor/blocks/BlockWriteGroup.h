// BlockWriteGroup: the commands of one block-editing action as one undo step. The first group
// opened remembers the command queue's position; groups opened inside it are nested and close
// nothing. When the outermost closes and at least two commands were appended meanwhile, the
// first gets the group-start mark and the last the group-end mark and the label of
// "BlockGroupLabel".
#pragma once

class BlockWriteGroup {
public:
    BlockWriteGroup();
    ~BlockWriteGroup();
    BlockWriteGroup(const BlockWriteGroup&) = delete;
    BlockWriteGroup& operator=(const BlockWriteGroup&) = delete;

    // Whether any group is open (the canvas then only asks for a reload).
    static bool IsOpen();

private:
    bool opener = false;
};

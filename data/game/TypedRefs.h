// Typed handles of the tables whose objects need no queries of their own: a TQelObjRef that
// names the table it is meant for. None checks the table of the object it is given.
#pragma once

#include "data/model/TQelObjRef.h"

class TActiveActionRef : public TQelObjRef {
public:
    TActiveActionRef() = default;
    TActiveActionRef(const TQelObjRef& object) : TQelObjRef(object) {}
};

class TActiveAnimationRef : public TQelObjRef {
public:
    TActiveAnimationRef() = default;
    TActiveAnimationRef(const TQelObjRef& object) : TQelObjRef(object) {}
};

class TPointRef : public TQelObjRef {
public:
    TPointRef() = default;
    TPointRef(const TQelObjRef& object) : TQelObjRef(object) {}
};

class TDialogRef : public TQelObjRef {
public:
    TDialogRef() = default;
    TDialogRef(const TQelObjRef& object) : TQelObjRef(object) {}
};

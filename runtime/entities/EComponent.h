// EComponent: the base of every runtime class that is an entity: it creates its entity when
// constructed and destroys it when destroyed.
#pragma once

#include <cstdint>

class EComponent {
public:
    EComponent();
    virtual ~EComponent();
    EComponent(const EComponent&) = delete;
    EComponent& operator=(const EComponent&) = delete;

    uint32_t GetEntity() const { return entity; }
    // Puts this object at the front of its entity's event receivers under the row.
    void Subscribe(int32_t row);

protected:
    uint32_t entity;
};

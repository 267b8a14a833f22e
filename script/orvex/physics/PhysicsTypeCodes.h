// The native type codes the physics records name.
#pragma once

#include <cstdint>

namespace physics_codes {
// WorldMembers.cpp uses these as the types of parameters, results and properties; 0 fills the
// closing row of its lists and is no type's code here. The values have gaps (85, 89), so don't
// renumber them.
constexpr int32_t kVoid = 3, kBool = 6, kInt = 7, kFloat = 13, kVec2 = 19, kRefVec2 = 25, kBody = 59,
                  kTransform = 75, kFixtureDef = 76, kFixture = 77, kBodyType = 78, kJointEdge = 79,
                  kContactEdge = 80, kWorld = 81, kJoint = 82, kBodyDef = 83, kFilter = 84, kAABB = 86,
                  kJointType = 87, kJointDef = 88, kContactFilter = 90, kQueryCallback = 91, kRayCastCallback = 92,
                  kContact = 93, kShapeType = 94;
} // namespace physics_codes

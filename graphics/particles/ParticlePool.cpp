// One particle's fields gathered from and spread into its block's lanes.
#include "graphics/particles/ParticlePool.h"

// Converts between a whole Particle and one lane of a block, and grows or empties the pool. Get
// and Set copy field by field, so a field added to Particle needs a line in both or it is lost on
// the way through the pool. The pool's count must agree with its blocks, since LanesIn derives the
// used lanes of the last block from it.
Particle ParticleBlock::Get(size_t lane) const {
    Particle p;
    p.x = x[lane];
    p.y = y[lane];
    p.scale = scale[lane];
    p.rotation = rotation[lane];
    p.alpha = alpha[lane];
    p.red = red[lane];
    p.green = green[lane];
    p.blue = blue[lane];
    p.age = age[lane];
    p.life = life[lane];
    p.lastImageChange = lastImageChange[lane];
    p.spin = spin[lane];
    p.weight = weight[lane];
    p.velocity = velocity[lane];
    p.direction = direction[lane];
    p.angularVelocity = angularVelocity[lane];
    p.motionRandomness = motionRandomness[lane];
    p.size = size[lane];
    p.visibility = visibility[lane];
    p.imageIndex = imageIndex[lane];
    p.motionRandomnessTimer = motionRandomnessTimer[lane];
    p.stepDirection = stepDirection[lane];
    p.stepCos = stepCos[lane];
    p.stepSin = stepSin[lane];
    return p;
}

void ParticleBlock::Set(size_t lane, const Particle& p) {
    x[lane] = p.x;
    y[lane] = p.y;
    scale[lane] = p.scale;
    rotation[lane] = p.rotation;
    alpha[lane] = p.alpha;
    red[lane] = p.red;
    green[lane] = p.green;
    blue[lane] = p.blue;
    age[lane] = p.age;
    life[lane] = p.life;
    lastImageChange[lane] = p.lastImageChange;
    spin[lane] = p.spin;
    weight[lane] = p.weight;
    velocity[lane] = p.velocity;
    direction[lane] = p.direction;
    angularVelocity[lane] = p.angularVelocity;
    motionRandomness[lane] = p.motionRandomness;
    size[lane] = p.size;
    visibility[lane] = p.visibility;
    imageIndex[lane] = p.imageIndex;
    motionRandomnessTimer[lane] = p.motionRandomnessTimer;
    stepDirection[lane] = p.stepDirection;
    stepCos[lane] = p.stepCos;
    stepSin[lane] = p.stepSin;
}

void ParticlePool::Append(const Particle& p) {
    // True when all lanes are taken, as with count 4 and one block, and also for the empty pool.
    // Growing the vector may move the blocks, so references from Block do not survive an Append.
    if (count == blocks.size() * ParticleBlock::kLanes) blocks.emplace_back();
    Set(count++, p);
}

void ParticlePool::Clear() {
    blocks.clear();
    count = 0;
}

/*
 * Only storage: each array starts zeroed, and nothing in this file writes them.
 */
#include "state/title_particles.h"

int g_ParticleX[TITLE_PARTICLE_COUNT];
int g_ParticleY[TITLE_PARTICLE_COUNT];
float g_ParticleScale[TITLE_PARTICLE_COUNT];
float g_ParticleAngle[TITLE_PARTICLE_COUNT];
int g_ParticleR[TITLE_PARTICLE_COUNT];
int g_ParticleG[TITLE_PARTICLE_COUNT];
int g_ParticleB[TITLE_PARTICLE_COUNT];
int g_ParticleImage[TITLE_PARTICLE_COUNT];

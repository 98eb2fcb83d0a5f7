// TitleParticles: the 200 particles the two title screens draw (logo glyphs, stars, sparks).
// The scene player borrows entries 0 and 1 of g_ParticleX and g_ParticleImage for its own
// values; the title screens never run at the same time as a scene.
#pragma once

constexpr int TITLE_PARTICLE_COUNT = 200;

extern int g_ParticleX[TITLE_PARTICLE_COUNT];      // centre of the drawn image, pixels
extern int g_ParticleY[TITLE_PARTICLE_COUNT];
extern float g_ParticleScale[TITLE_PARTICLE_COUNT];
extern float g_ParticleAngle[TITLE_PARTICLE_COUNT]; // draw angle, also a spark's heading
extern int g_ParticleR[TITLE_PARTICLE_COUNT];       // tint per channel
extern int g_ParticleG[TITLE_PARTICLE_COUNT];
extern int g_ParticleB[TITLE_PARTICLE_COUNT];
extern int g_ParticleImage[TITLE_PARTICLE_COUNT];   // index into g_LogoGlyphs (12: the star)

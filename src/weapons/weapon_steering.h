// Headings that turn toward an aim: the seeking and steered weapons bring their heading into
// [0, 2 pi) and then step it toward the aim along the shorter way round.
#pragma once

// The heading brought into [0, 2 pi) by one addition or subtraction of 2 pi.
float WrapShotAngle(float heading);

// One step of `step` radians toward the aim angle: below pi the heading grows when the aim
// lies within the half turn ahead of it (heading < aim < heading + pi) and shrinks otherwise;
// from pi on it shrinks when the aim lies within the half turn behind it and grows otherwise.
// An aim equal to the heading turns it by -step below pi and +step from pi on.
float TurnTowardAngle(float heading, float aim, double step);

// Snaps the heading onto the aim when it lies strictly within `step` of it, otherwise turns
// it one step toward the aim (the steered weapons' rule).
float SnapOrTurnToward(float heading, float aim, double step);

// True when the aim lies strictly within `window` of the heading on either side.
bool HeadingWithin(float heading, float aim, double window);

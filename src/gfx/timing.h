#pragma once
// The clock and the random generator.
#include <cstdint>

// Milliseconds of the system's counter since boot; wraps at 2^32. Follows
// the harness clock when one is in use.
uint32_t TimeMs();
void Sleep(int ms);  // negative does nothing

// Park-Miller minimal standard generator (multiplier 48271).
void SeedRandom(int32_t seed);
int32_t RandomState();
float RandomFloat();  // [0, 1)
double RandomRange(double a, double b);
int RandomInt(int a, int b);  // min(a, b) .. max(a, b) inclusive

// Trigonometry in degrees.
double SinDeg(double deg);
double CosDeg(double deg);
double Atan2Deg(double y, double x);

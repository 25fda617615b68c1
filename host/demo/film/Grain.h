// The mottle of bone, gums and film in the drawn pictures.
#pragma once

class QPainter;

namespace orvand {

/// Mottles what is drawn already, in grains of about `grain` pixels. The painter's device is an
/// RGB32 image.
void addGrain(QPainter& painter, double grain, int strength, unsigned seed);

} // namespace orvand

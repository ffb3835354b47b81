#pragma once

#include <memory>

// What a long run leaves behind (tens of thousands of small records) takes milliseconds to
// free.  Handed over here, it is freed by one thread of the program, in turn, while the
// program goes on.  AguardaDescartes waits until everything handed over is freed; the program
// calls it before it ends, and it runs again, as a last resort, when the program's statics go.
void DescartaAoLado(std::shared_ptr<void> sobras);
void AguardaDescartes();

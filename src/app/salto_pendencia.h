#pragma once

struct LocalPendencia;
class MDIBrax;

// Takes the user from a pending issue to its place in the open declaration: the folder and
// node of its group, its debt and quota made current, its sheet opened, the credit record it
// names chosen in the sheet's list, and the focus on the field the rule is about (a list
// sheet enters the change of that record).  A debt, quota or credit deleted since the run is
// told in a message, and the nearest sheet that still exists opens instead.
void VaiParaPendencia(MDIBrax& janela, const LocalPendencia& local);

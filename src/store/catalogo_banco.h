#pragma once

// Hands the message catalogue of the database to the messages: the working database's
// CB_MENSAGENS while it is open, else the template database's copy, which answers the
// messages about a working database that is missing, unreadable or not yet open.
// Installed once, before the first message, by whatever starts on a program directory.
void InstalaCatalogoDoBanco();

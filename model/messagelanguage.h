#pragma once

// Whom a message is for: the program's Chinese interface or the command line's plain English.
// Steps shared by both take it, so that their texts sit beside the one copy of the logic.
enum class MessageLanguage { chinese, plain };

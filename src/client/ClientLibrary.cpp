// The game client library; its subsystems live in the folders beside this file.

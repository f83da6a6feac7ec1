# Development default of the save-file cipher: a 32-character key text and a 16-character
# vector text whose ASCII bytes are the AES-256 key and the CBC vector. Builds for players
# override them with -DCW_SAVE_KEY=<32 characters> -DCW_SAVE_IV=<16 characters>. The values
# reach the program only as build settings; they are never written to a log.
set(CW_DEV_SAVE_KEY "dev-only-cluckwerk-key-012345678" CACHE INTERNAL "")
set(CW_DEV_SAVE_IV "dev-only-iv-2026" CACHE INTERNAL "")

# Development default of the save-file cipher. Builds for players override these with
# -DCW_SAVE_KEY_HEX=<64 hex digits> -DCW_SAVE_IV_HEX=<32 hex digits>. The values reach the
# program only as build settings; they are never written to a log.
set(CW_DEV_SAVE_KEY_HEX "6d3f1a9c2b7e48d05f1c3a6e9b2d4f7a8c1e3b5d7f9a2c4e6b8d0f1a3c5e7b9d")
set(CW_DEV_SAVE_IV_HEX "3a7c1e5b9d2f4a6c8e0b1d3f5a7c9e2b")

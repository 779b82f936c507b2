// Second module: a file-local Helper() of the same name as the main module's is its own.
FUNCTION Other()
RETURN Helper()

STATIC FUNCTION Helper()
RETURN "other helper"

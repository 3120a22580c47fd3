# The renderer needs nothing beyond the base set (SDL2, GL headers, glm, stb).

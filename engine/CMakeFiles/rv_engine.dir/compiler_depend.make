# Empty compiler generated dependencies file for rv_engine.
# This may be replaced when dependencies are built.

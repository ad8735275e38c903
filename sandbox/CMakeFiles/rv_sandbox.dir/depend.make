# Empty dependencies file for rv_sandbox.
# This may be replaced when dependencies are built.

# Empty dependencies file for ravenmoor-sandbox.
# This may be replaced when dependencies are built.

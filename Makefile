# The two set-up commands: `make run` plays the game (the demo when there is no display),
# `make test` builds and runs every test under AddressSanitizer and UndefinedBehaviorSanitizer.
JOBS ?= $(shell nproc)
DEMO_OUT ?= build/demo

.PHONY: run test deps build-release build-test bench clean web web-serve

deps:
	@tools/install-deps.sh

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-test: deps
	cmake --preset test >/dev/null
	cmake --build --preset test -j $(JOBS)

run: build-release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  build/release/pelloria; \
	else \
	  echo "No display: playing the demo headless, screenshots in $(DEMO_OUT)"; \
	  build/release/pelloria --headless --demo --out $(DEMO_OUT); \
	fi

test: build-test
	ctest --preset test -j $(JOBS)

bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/*_bench; do echo "== $$b"; $$b; done

# The browser build in build/web (docs/WEB.md), and a loopback server for it.
WEB_PORT ?= 8080
web: deps
	tools/web/build.sh $(JOBS)

web-serve: web
	python3 tools/web/serve.py --port $(WEB_PORT) --dir build/web

clean:
	rm -rf build
